// The animation part of a binary scene file: animation records with their sources, samplers and
// channels, the clip library, the triggered-event table and the shared-key flag of the root.
#include "content/BdaeWriter.h"

#include <cstring>

namespace content
{

namespace
{
enum : uint32_t
{
    AnimationSize = 36,
    SourceSize = 12,
    SamplerSize = 20,
    ChannelSize = 16,
    ClipSize = 12,
    EventTableSize = 20,
    EventListSize = 8,
};

// Copies the float's bit pattern into a word with memcpy, so values are stored exactly, without
// reading the float through an integer pointer.
uint32_t floatBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

//! A source at `at` of 4-byte elements.
void wordSource(BdaeWriter& w, BdaeWriter::Pos at, const std::vector<uint32_t>& words)
{
    const BdaeWriter::Pos elements = w.array(at + 4, uint32_t(words.size()), 4);
    for (size_t i = 0; i < words.size(); ++i)
        w.u32(elements + 4 * uint32_t(i), words[i]);
}

void timeSource(BdaeWriter& w, BdaeWriter::Pos at, const std::vector<int32_t>& times)
{
    wordSource(w, at, std::vector<uint32_t>(times.begin(), times.end()));
}

void floatSource(BdaeWriter& w, BdaeWriter::Pos at, const std::vector<float>& values)
{
    std::vector<uint32_t> words;
    for (float v : values)
        words.push_back(floatBits(v));
    wordSource(w, at, words);
}

// Input and output are indices into the animation's source array; the two trailing fields are
// always written as -1.
void sampler(BdaeWriter& w, BdaeWriter::Pos at, uint32_t interpolation, int32_t input, int32_t output)
{
    w.u32(at, interpolation);
    w.s32(at + 4, input);
    w.s32(at + 8, output);
    w.s32(at + 12, -1);
    w.s32(at + 16, -1);
}

void channel(BdaeWriter& w, BdaeWriter::Pos at, const BdaeText& target, int32_t type)
{
    if (target.present)
        w.string(at + 4, target.text);
    w.s32(at + 8, type);
}

// Each channel owns two consecutive 12-byte sources, times at 2i and values at 2i + 1; for
// example, channel 1 reads sources 2 and 3, at 24 and 36 bytes past the array start.
void animation(BdaeWriter& w, BdaeWriter::Pos at, const BdaeAnimation& a)
{
    const uint32_t channels = 1 + uint32_t(a.moreChannels.size());
    const BdaeWriter::Pos sources = w.array(at + 4, 2 * channels, SourceSize);
    const BdaeWriter::Pos samplers = w.array(at + 12, channels, SamplerSize);
    const BdaeWriter::Pos records = w.array(at + 20, channels, ChannelSize);

    timeSource(w, sources, a.times);
    // Non-empty raw bytes replace the float values, as a 1-byte element array, for the first
    // channel only.
    if (a.bytes.empty())
        floatSource(w, sources + SourceSize, a.values);
    else
    {
        const BdaeWriter::Pos bytes = w.array(sources + SourceSize + 4, uint32_t(a.bytes.size()), 1);
        for (size_t i = 0; i < a.bytes.size(); ++i)
            w.u8(bytes + uint32_t(i), a.bytes[i]);
    }
    // Only the first channel takes its sampler indices from the record; later channels get 2i and
    // 2i + 1 computed below.
    sampler(w, samplers, a.interpolation, a.input, a.output);
    channel(w, records, a.target, a.channelType);

    for (uint32_t i = 1; i < channels; ++i)
    {
        const BdaeChannelKeys& more = a.moreChannels[i - 1];
        timeSource(w, sources + 2 * i * SourceSize, more.times);
        floatSource(w, sources + (2 * i + 1) * SourceSize, more.values);
        sampler(w, samplers + i * SamplerSize, more.interpolation, int32_t(2 * i), int32_t(2 * i + 1));
        // Every extra channel animates the same target as the first and differs only in its
        // channel type.
        channel(w, records + i * ChannelSize, a.target, more.channelType);
    }

    // The default value is optional; when it is empty, the pointer at at + 32 is not written.
    if (!a.defaultValue.empty())
    {
        const BdaeWriter::Pos value = w.reserve(uint32_t(a.defaultValue.size()));
        for (size_t i = 0; i < a.defaultValue.size(); ++i)
            w.u8(value + uint32_t(i), a.defaultValue[i]);
        w.pointer(at + 32, value);
    }
}

// The table at root + 24 holds one time source of event times, plus a pointer at +16 to one 8-byte
// name list per event, in the same order as the times.
void events(BdaeWriter& w, BdaeWriter::Pos root, const std::vector<BdaeEvent>& events)
{
    if (events.empty())
        return;
    const BdaeWriter::Pos table = w.reserve(EventTableSize);
    w.pointer(root + 24, table);
    std::vector<int32_t> times;
    for (const BdaeEvent& e : events)
        times.push_back(e.time);
    timeSource(w, table, times);
    const BdaeWriter::Pos lists = w.reserve(EventListSize * uint32_t(events.size()));
    w.pointer(table + 16, lists);
    for (size_t i = 0; i < events.size(); ++i)
    {
        const BdaeWriter::Pos names = w.array(lists + EventListSize * uint32_t(i), uint32_t(events[i].names.size()), 4);
        for (size_t j = 0; j < events[i].names.size(); ++j)
            w.string(names + 4 * uint32_t(j), events[i].names[j]);
    }
}
} // namespace

// The floats' bytes are copied in host order; with no values, the copy is skipped and the result
// is empty.
std::vector<uint8_t> BdaeFloatBytes(const std::vector<float>& values)
{
    std::vector<uint8_t> bytes(4 * values.size());
    if (!values.empty())
        std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

void WriteBdaeAnimations(BdaeWriter& writer, BdaeWriter::Pos root, const BdaeScene& scene)
{
    // Root fields used here: +12 shared-key flag, +16 animations, +24 events, +28 clips.
    writer.u32(root + 12, scene.sharedKeys ? 1 : 0);
    // Records are 36 bytes apart, and `record` advances by that amount after each one.
    BdaeWriter::Pos record = writer.array(root + 16, uint32_t(scene.animations.size()), AnimationSize);
    for (const BdaeAnimation& a : scene.animations)
    {
        animation(writer, record, a);
        record += AnimationSize;
    }
    events(writer, root, scene.events);
    BdaeWriter::Pos clip = writer.array(root + 28, uint32_t(scene.clips.size()), ClipSize);
    for (const BdaeClip& c : scene.clips)
    {
        // A clip without a name leaves its name field unwritten, but its start and end are still
        // written.
        if (c.name.present)
            writer.string(clip, c.name.text);
        writer.s32(clip + 4, c.start);
        writer.s32(clip + 8, c.end);
        clip += ClipSize;
    }
}

} // namespace content
