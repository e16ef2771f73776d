#pragma once
// Painted sprites kept by key for one run. Each painter derives a cache of its own, which the running
// engine holds and drops with the run: a new run draws through a new renderer, and that one needs the
// pixels its predecessor's upload released.
#include <map>
#include <memory>
#include <string>

#include "core/Engine.h"
#include "render/Sprite.h"

namespace wr {

struct SpriteCache : IService {
    std::map<std::string, std::shared_ptr<Sprite>> sprites;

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
