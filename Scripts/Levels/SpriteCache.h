#pragma once
// Painted sprites kept by key for one run. Each painter derives a cache of its own, which the running
// engine holds and drops with the run: a new run draws through a new renderer, and that one needs the
// pixels its predecessor's upload released.
#include <map>
#include <memory>
#include <string>

#include "core/Engine.h"
#include "core/Workers.h"
#include "render/Sprite.h"

namespace wr {

struct SpriteCache : IService {
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    std::map<std::string, PendingImage> painting;  // pictures the workers paint ahead, by key

    /// Starts painting the picture of that key on the workers, unless it is made or under way.
    void PaintAhead(const std::string& key, std::function<Image()> paint) {
        auto made = sprites.find(key);
        if ((made == sprites.end() || !made->second) && !painting.contains(key))
            painting.emplace(key, Workers::Current().Paint(std::move(paint)));
    }
    /// The picture painted ahead under that key, else paint() now.
    template <class Paint>
    Image Picture(const std::string& key, Paint paint) {
        auto ahead = painting.find(key);
        if (ahead == painting.end())
            return paint();
        Image picture = ahead->second.Take();
        painting.erase(ahead);
        return picture;
    }

    /// The sprite of that key, made on the first ask.
    template <class Make>
    std::shared_ptr<Sprite> Get(const std::string& key, Make make) {
        std::shared_ptr<Sprite>& sprite = sprites[key];
        if (!sprite)
            sprite = make();
        return sprite;
    }
};

}  // namespace wr
