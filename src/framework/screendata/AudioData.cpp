#include "framework/screendata/AudioData.h"

namespace framework {

AudioData::AudioData(const ItemNode& node) : DataItemBase(node) {
    _filePath = readPath(node.text());
    const std::string ext = _filePath.size() >= 4 ? _filePath.substr(_filePath.size() - 4) : _filePath;
    _isSwf = _filePath.ends_with(SOUND_LIBRARY_EXT);
    _compressed = !(ext == ".wav" || ext == ".caf" || ext == ".aif");
    _channels = readInt(node, "channels", 2);
    if (_channels > 2) _channels = 2;
    _volume = readNumber(node, "volume", 1);
    _callback = node.attribute("callback");
    _classPath = node.attribute("classpath");
    _looped = readFlag(node, "looped", false);
    _looped = readFlag(node, "loop", _looped);
    _autoplay = readFlag(node, "autoplay", false);
    _isMusic = readFlag(node, "music", false);
    _isUnique = readFlag(node, "unique", false);
    _isSpeech = readFlag(node, "speech", false);
    if (_isSpeech) _isUnique = true;
    parse(node);
}

}  // namespace framework
