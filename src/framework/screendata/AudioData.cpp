/*
 * Reads one sound element into its file path and playback settings. slotOf sorts the attributes
 * into a table, and the private constructor copies each value out of it before it ends, so no
 * field points into the table. The file name alone decides whether the sound counts as a library
 * or as compressed.
 */
#include "framework/screendata/AudioData.h"

namespace framework {

namespace {

// The attributes a sound reads, gathered in one pass.
enum Slot : std::size_t { ID, CHANNELS, VOLUME, CALLBACK, CLASSPATH, LOOPED, LOOP, AUTOPLAY, MUSIC, UNIQUE, SPEECH, HIDDEN, LOAD, SLOTS };

std::size_t slotOf(const char* n) {
    const auto is = [n](const char* wanted) { return ItemNode::is(n, wanted); };
    switch (n[0]) {
        case 'a': return is("autoplay") ? AUTOPLAY : SLOTS;
        case 'c': return is("channels") ? CHANNELS : is("callback") ? CALLBACK : is("classpath") ? CLASSPATH : SLOTS;
        case 'h': return is("hidden") ? HIDDEN : SLOTS;
        case 'i': return is("id") ? ID : SLOTS;
        case 'l': return is("looped") ? LOOPED : is("loop") ? LOOP : is("load") ? LOAD : SLOTS;
        case 'm': return is("music") ? MUSIC : SLOTS;
        case 's': return is("speech") ? SPEECH : SLOTS;
        case 'u': return is("unique") ? UNIQUE : SLOTS;
        case 'v': return is("volume") ? VOLUME : SLOTS;
        default: return SLOTS;
    }
}

}  // namespace

AudioData::AudioData(const ItemNode& node) : AudioData(node, node.gather<SLOTS>(slotOf).data()) {}

AudioData::AudioData(const ItemNode& node, const ItemNode::Found* at) : DataItemBase(at[ID]) {
    const auto value = [at](Slot s) { return ItemNode::valueOf(at[s]); };
    _filePath = readPath(node.text());
    // Names under four characters are taken whole, since size() - 4 would wrap round for them. A
    // refused path is empty here, and so counts as compressed.
    const std::string ext = _filePath.size() >= 4 ? _filePath.substr(_filePath.size() - 4) : _filePath;
    _isSwf = _filePath.ends_with(SOUND_LIBRARY_EXT);
    _compressed = !(ext == ".wav" || ext == ".caf" || ext == ".aif");
    _channels = readInt(value(CHANNELS), "channels", 2);
    // A larger count is cut to stereo: "6" gives 2.
    if (_channels > 2) _channels = 2;
    _volume = readNumber(value(VOLUME), "volume", 1);
    if (at[CALLBACK]) _callback = at[CALLBACK].value();
    if (at[CLASSPATH]) _classPath = at[CLASSPATH].value();
    _looped = readFlag(value(LOOPED), false);
    // "looped" is only the default for "loop", which wins when both are given.
    _looped = readFlag(value(LOOP), _looped);
    _autoplay = readFlag(value(AUTOPLAY), false);
    _isMusic = readFlag(value(MUSIC), false);
    _isUnique = readFlag(value(UNIQUE), false);
    _isSpeech = readFlag(value(SPEECH), false);
    // Speech is unique whatever "unique" says, so this has to come after that flag is read.
    if (_isSpeech) _isUnique = true;
    parse(value(HIDDEN), value(LOAD));
}

}  // namespace framework
