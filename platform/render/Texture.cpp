/*
 * Holds a picture on the CPU and tells a backend through version numbers what to upload. Writing
 * pixels does not raise the version; Apply or ApplyRegion must follow, and OnUploaded then records
 * the version that went up. Two optional rectangles narrow the upload, one for changes since the
 * last upload and one for what was applied to a blank texture. In both, no value means the whole
 * texture, while an empty rectangle means nothing yet.
 */
#include "render/Texture.h"

#include <algorithm>
#include <atomic>
#include <map>

#include "core/Engine.h"
#include "core/Log.h"
#include "storage/ImageCodec.h"
#include "storage/Resources.h"

namespace wr {

namespace {
std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Texture resources of the running engine; a missing one is remembered as null.
struct TextureCache : IService {
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> byPath;
};

// The rectangle covering both; an empty one covers nothing.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.width <= 0)
        return b;
    // The result also covers texels between the two: 10 x 10 at (0, 0) and 10 x 10 at (20, 5) give
    // 30 x 15 at (0, 0).
    const int left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    return {left, bottom, std::max(a.x + a.width, b.x + b.width) - left,
            std::max(a.y + a.height, b.y + b.height) - bottom};
}

std::shared_ptr<Texture> Load(const std::string& path) {
    std::optional<Image> image = Resources::LoadImage(path);
    return image ? Texture::FromImage(std::move(*image), path) : nullptr;
}
}  // namespace

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
    auto texture = FromImage(Image(std::max(width, 1), std::max(height, 1)), std::move(name));
    // Empty rather than unset, so ApplyRegion can grow it. FromImage leaves it unset, because
    // there the whole picture counts as painted.
    texture->painted = PixelRect{};
    return texture;
}

std::shared_ptr<Texture> Texture::FromImage(Image image, std::string name) {
    // HasPixels reads an empty pixel store as released, so a texture must not start with one.
    if (image.Empty())
        image = Image(1, 1);
    return std::make_shared<Texture>(Token{}, std::move(image), std::move(name));
}

std::shared_ptr<Texture> Texture::FromBytes(std::span<const std::uint8_t> bytes, std::string name) {
    std::optional<Image> image = DecodeImage(bytes, name);
    if (!image)
        return nullptr;
    return FromImage(std::move(*image), std::move(name));
}

std::shared_ptr<Texture> Texture::Find(const std::string& path) {
    if (!Engine::Exists())
        return Load(path);
    auto& cache = Engine::Current().Service<TextureCache>().byPath;
    auto found = cache.find(path);
    // A failed load is stored as well, so a missing picture is not looked for again while this
    // cache lives.
    if (found == cache.end())
        found = cache.emplace(path, Load(path)).first;
    return found->second;
}

// Members initialise in the order they are declared, so width and height are read before the image
// is moved from; pixels must stay declared after them.
Texture::Texture(Token, Image image, std::string textureName)
    : id(NextId()),
      name(std::move(textureName)),
      width(image.width),
      height(image.height),
      pixels(std::move(image)) {}

Color32 Texture::GetPixel(int x, int y) const {
    return HasPixels() && pixels.InBounds(x, y) ? pixels.At(x, y) : Color32{};
}

void Texture::SetPixel(int x, int y, Color32 value) {
    if (HasPixels() && pixels.InBounds(x, y))
        pixels.At(x, y) = value;
}

void Texture::SetPixelRun(int x, int y, std::span<const Color32> run) {
    if (!HasPixels() || y < 0 || y >= height)
        return;
    // The run goes towards rising x. At x = -2 in a texture 8 wide, a run of 12 skips 2 and copies
    // min(12, 10) - 2 = 8 pixels, filling x 0 to 7. A count of zero or less means the run lies
    // outside.
    const int skip = std::max(-x, 0);
    const int count = std::min(static_cast<int>(run.size()), width - x) - skip;
    if (count > 0) {
        auto visible = run.subspan(static_cast<std::size_t>(skip), static_cast<std::size_t>(count));
        std::copy(visible.begin(), visible.end(), &pixels.At(x + skip, y));
    }
}

void Texture::SetPixels(const Image& image) {
    if (image.width != width || image.height != height) {
        Log::Warning("Texture '" + name + "': SetPixels with a " + std::to_string(image.width) + " x " +
                     std::to_string(image.height) + " image ignored; the texture is " +
                     std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    pixels = image;
    // The painted rectangle no longer bounds the content, so a first upload has to send
    // everything.
    painted.reset();
}

void Texture::Apply(bool releasePixelsAfterUpload) {
    releaseAfterUpload = releasePixelsAfterUpload;
    // Dropping both rectangles makes the next upload a whole one, whatever regions were gathered
    // before.
    changed.reset();
    painted.reset();
    ++version;
}

void Texture::ApplyRegion(PixelRect region) {
    // Clips the edges, not the size: a region at x = -2 with width 5 becomes x = 0 with width 3.
    // One wholly outside leaves the version alone.
    int left = std::max(region.x, 0), bottom = std::max(region.y, 0);
    int right = std::min(region.x + region.width, width), top = std::min(region.y + region.height, height);
    if (right <= left || top <= bottom)
        return;
    const PixelRect clipped{left, bottom, right - left, top - bottom};
    // Changes since the last upload gather into one rectangle, unless everything changed anyway.
    if (changed)
        changed = Union(*changed, clipped);
    if (painted)
        painted = Union(*painted, clipped);
    ++version;
}

void Texture::OnUploaded() const {
    uploadedVersion = version;
    changed = PixelRect{};
    // Only the pixels go; the size stays known, as width and height are fields of their own.
    if (releaseAfterUpload)
        pixels = Image{};
}

std::optional<PixelRect> Texture::PaintedOnBlank() const {
    return uploadedVersion == 0 && painted && painted->width > 0 ? painted : std::nullopt;
}

std::optional<PixelRect> Texture::ChangedSince(std::uint64_t backendVersion) const {
    // Versions start at 1, so 0 matches no upload. The rectangle gathers from the last upload
    // only, so a backend holding an older version cannot be brought up to date from it and takes
    // the whole texture.
    if (backendVersion == 0 || backendVersion != uploadedVersion)
        return std::nullopt;
    return changed;
}

}  // namespace wr
