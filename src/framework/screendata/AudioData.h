#pragma once
// A sound of a description: its file below "audio/" and how it plays (loop, volume, music, unique, speech).
#include <string>

#include "framework/screendata/DataItemBase.h"

namespace framework {

class AudioData : public DataItemBase {
public:
    static inline const std::string SOUND_LIBRARY_EXT = ".pksl";  // the kit's sound-library files

    explicit AudioData(const ItemNode& node);
    const std::string& filePath() const { return _filePath; }
    bool isSwf() const { return _isSwf; }            // a sound-library file
    bool compressed() const { return _compressed; }  // false for raw PCM (".wav", ".caf", ".aif")
    int channels() const { return _channels; }
    double volume() const { return _volume; }
    const std::string& callback() const { return _callback; }
    const std::string& classPath() const { return _classPath; }
    bool looped() const { return _looped; }
    bool autoplay() const { return _autoplay; }
    bool isMusic() const { return _isMusic; }
    bool isUnique() const { return _isUnique; }
    bool isSpeech() const { return _isSpeech; }

private:
    AudioData(const ItemNode& node, const ItemNode::Found* at);  // at: the gathered attributes

    std::string _filePath, _callback, _classPath;
    bool _isSwf = false, _compressed = true;
    int _channels = 2;
    double _volume = 1;
    bool _looped = false, _autoplay = false, _isMusic = false, _isUnique = false, _isSpeech = false;
};

}  // namespace framework
