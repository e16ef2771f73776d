#pragma once
// Texture: an 8-bit RGBA picture made at run time, with its sampling settings.
//
// The pixels live on the CPU (rows from the bottom, straight alpha) until a backend uploads them; a
// headless run never uploads, so painters and tests can always read what they drew. Apply marks new
// pixels for upload; with releasePixelsAfterUpload the CPU copy is dropped once the backend has them.
// Textures are shared resources: made with Create and held by std::shared_ptr.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/Image.h"

namespace wr {

/// A rectangle of texels, x and y from the bottom left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture : public std::enable_shared_from_this<Texture> {
    struct Token {};

public:
    /// A width x height texture of transparent black pixels (sizes below 1 count as 1); bilinear, clamped.
    static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});
    /// A texture holding a copy of the image's pixels (an empty image gives a 1 x 1 texture).
    static std::shared_ptr<Texture> FromImage(Image image, std::string name = {});
    /// Decodes PNG or JPEG bytes; null with a warning naming the texture when they are not a picture.
    static std::shared_ptr<Texture> FromBytes(std::span<const std::uint8_t> bytes, std::string name);
    /// The picture resource at path (see Resources), loaded once per engine and kept; null when missing.
    static std::shared_ptr<Texture> Find(const std::string& path);

    Texture(Token, Image image, std::string name);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Never reused, unlike addresses: backends key their GPU copies by it.
    std::uint64_t Id() const { return id; }
    const std::string& Name() const { return name; }
    int Width() const { return width; }
    int Height() const { return height; }

    FilterMode Filter() const { return filter; }
    void SetFilter(FilterMode value) { filter = value; }
    WrapMode WrapU() const { return wrapU; }
    WrapMode WrapV() const { return wrapV; }
    void SetWrap(WrapMode both) { wrapU = wrapV = both; }
    void SetWrapU(WrapMode value) { wrapU = value; }
    void SetWrapV(WrapMode value) { wrapV = value; }

    // --- Pixels (ignored, or transparent, once released) -------------------------------------------
    bool HasPixels() const { return !pixels.pixels.empty(); }
    /// The CPU pixels; empty once released.
    const Image& Pixels() const { return pixels; }
    /// Transparent black outside the texture or after release.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 value);
    void SetPixel(int x, int y, Color value) { SetPixel(x, y, Color32::From(value)); }
    /// Writes the run of pixels leftwards from (x, y), clipped to the texture.
    void SetPixelRun(int x, int y, std::span<const Color32> run);
    /// Replaces every pixel; an image of another size is ignored with a warning.
    void SetPixels(const Image& image);

    /// Hands the current pixels to the backend for upload (no mip levels).
    void Apply(bool releasePixelsAfterUpload = false);
    /// Hands on the pixels of one rectangle (clipped to the texture): a backend that holds the
    /// previous pixels uploads only the rectangles changed since.
    void ApplyRegion(PixelRect region);

    // --- Backend side ------------------------------------------------------------------------------
    /// Grows with every Apply; a backend re-uploads when it differs from the version it holds.
    std::uint64_t Version() const { return version; }
    /// Called by the backend once it holds this version: drops the CPU copy when Apply asked for it.
    /// Const because uploading does not change the picture the texture shows.
    void OnUploaded() const;
    /// The rectangle covering every region applied since the backend's version, when that version is
    /// the last one uploaded; nothing when the whole texture must go up.
    std::optional<PixelRect> ChangedSince(std::uint64_t uploadedVersion) const;
    /// For a texture made by Create and never uploaded: the rectangle covering the regions applied to
    /// it, so a first upload can send only those (nothing else is drawn: an atlas page draws the
    /// pictures it was given). Nothing once a whole Apply or SetPixels has come, or no region was.
    std::optional<PixelRect> PaintedOnBlank() const;

private:
    std::uint64_t id;
    std::string name;
    int width;
    int height;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrapU = WrapMode::Clamp;
    WrapMode wrapV = WrapMode::Clamp;
    mutable Image pixels;
    std::uint64_t version = 1;
    bool releaseAfterUpload = false;
    mutable std::uint64_t uploadedVersion = 0;
    mutable std::optional<PixelRect> changed;  // since uploadedVersion; none: everything
    std::optional<PixelRect> painted;          // applied to the blank pixels of Create; none: all of them
};

}  // namespace wr
