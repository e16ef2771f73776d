// The browser's WAV reading, in place of SDL's: RIFF WAVE files of integer PCM (8, 16, 24 or 32 bits) or
// 32-bit float samples, as our sound tools write them.
#include "audio/PcmFormat.h"

#include <cstring>

namespace wr {
namespace {

// Goes from the last byte to the first, so the bytes 34 12 (hex) give 0x1234. It checks no bounds:
// the caller must know that count bytes lie at that place.
std::uint32_t LittleEndian(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// One sample of the given width and kind, from -1 to 1.
float Sample(std::span<const std::uint8_t> bytes, std::size_t at, int bits, bool isFloat) {
    if (isFloat) {
        std::uint32_t raw = LittleEndian(bytes, at, 4);
        float value = 0;
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }
    // 8-bit WAV samples are unsigned with silence at 128, so 0 gives -1 and 255 gives about 0.992.
    if (bits == 8)
        return (static_cast<float>(bytes[at]) - 128) / 128;
    // One divisor then serves every width: the 16-bit value 0x4000 becomes 0x40000000, which is
    // 0.5.
    std::uint32_t raw = LittleEndian(bytes, at, bits / 8) << (32 - bits);  // sign bit to the top
    return static_cast<float>(static_cast<std::int32_t>(raw)) / 2147483648.0f;
}

}  // namespace

// Walks the chunks in file order, keeping what the format chunk says until the first data chunk,
// which is decoded and ends the walk.
std::optional<DecodedWav> DecodeWav(std::span<const std::uint8_t> wav, std::string& error) {
    auto tag = [&](std::size_t at, const char* text) {
        // A tag that would run past the end simply doesn't match, so very short files are turned
        // away here too.
        return at + 4 <= wav.size() && std::memcmp(wav.data() + at, text, 4) == 0;
    };
    if (!tag(0, "RIFF") || !tag(8, "WAVE")) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    int format = 0, channels = 0, rate = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= wav.size();) {
        std::size_t size = LittleEndian(wav, at + 4, 4), body = at + 8;
        // Compared with what is left, because body + size could wrap where size_t has 32 bits. The
        // loop's condition keeps body within the file, so the subtraction can't wrap.
        if (size > wav.size() - body) {
            error = "a chunk runs past the end of the file";
            return std::nullopt;
        }
        if (tag(at, "fmt ") && size >= 16) {
            format = static_cast<int>(LittleEndian(wav, body, 2));
            if (format == 0xFFFE && size >= 26)  // extensible: the sub-format's first two bytes say which
                format = static_cast<int>(LittleEndian(wav, body + 24, 2));
            channels = static_cast<int>(LittleEndian(wav, body + 2, 2));
            rate = static_cast<int>(LittleEndian(wav, body + 4, 4));
            bits = static_cast<int>(LittleEndian(wav, body + 14, 2));
        } else if (tag(at, "data")) {
            bool isFloat = format == 3 && bits == 32;
            bool isInteger = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            // Data that comes before any format chunk ends here as well, since format and bits are
            // still 0. A rate too large for int turns negative and is refused.
            if ((!isFloat && !isInteger) || channels < 1 || channels > 8 || rate < 1) {
                error = "a sample format other than 8 to 32-bit PCM or 32-bit float";
                return std::nullopt;
            }
            std::size_t width = static_cast<std::size_t>(bits / 8);
            // The division drops an incomplete last frame: 10 bytes of 16-bit stereo give 2
            // frames, and the last 2 bytes are ignored.
            std::size_t frames = size / (width * static_cast<std::size_t>(channels));
            DecodedWav decoded{rate, channels,
                               std::vector<float>(frames * static_cast<std::size_t>(channels))};
            for (std::size_t i = 0; i < decoded.samples.size(); ++i)
                decoded.samples[i] = Sample(wav, body + i * width, bits, isFloat);
            return decoded;
        }
        // A chunk of 5 bytes is followed by one byte of padding, so the next header starts 6 bytes
        // after body.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    error = "no sample data";
    return std::nullopt;
}

}  // namespace wr
