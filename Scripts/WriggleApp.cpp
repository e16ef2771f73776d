#include "WriggleApp.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "BoosterBarBuilder.h"
#include "EventTrace.h"
#include "GameEvents.h"
#include "GameManager.h"
#include "InputScript.h"
#include "LevelData.h"
#include "LevelScene.h"
#include "SoundManager.h"
#include "app/App.h"
#include "app/OffscreenFrames.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Time.h"
#include "storage/ImageCodec.h"
#include "ui/Canvas.h"

namespace wr {
namespace {

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The parts of the level scene besides the board, made after it so that they find its level built.
void BuildLevelScene(const std::optional<LevelData>& levelOverride) {
    LevelScene::Build({
                          [] { SceneObject::Create("GameManager").AddComponent<GameManager>(); },
                          [] {
                              SceneObject& canvas = SceneObject::Create("Canvas");
                              canvas.AddComponent<Canvas>();
                              BoosterBarBuilder::Build(canvas);
                              LevelScene::AddTutorialHandUI(canvas);
                          },
                          [] {
                              // Kept across scene loads; the copy that comes with a reload removes itself.
                              SceneObject& sound = SceneObject::Create("SoundManager");
                              sound.AddComponent<AudioSource>();
                              sound.AddComponent<SoundManager>([](SoundManager& s) { s.LoadClips(); });
                          },
                      },
                      levelOverride);
}

// What an inspect or shot line asks for, once its frame has run.
void Capture(const InputScript::Action& action, EventTrace* trace, const OffscreenFrames* frames) {
    if (action.kind == InputScript::Kind::Inspect) {
        if (trace)
            trace->WriteScene();
    } else if (!frames) {
        Log::Warning("Input script line " + std::to_string(action.line) +
                     ": shots are taken in --headless runs");
    } else {
        WritePng(action.name, frames->Read());  // a failure is a warning; the run goes on
    }
}

int Refuse(const std::string& message) {
    std::fprintf(stderr, "wriggle: %s\n", message.c_str());
    return 2;
}

}  // namespace

int WriggleApp::Run(const AppOptions& options, std::ostream& traceOut) {
    std::optional<LevelData> levelOverride;
    if (options.levelPath) {
        auto text = ReadFile(*options.levelPath);
        if (!text)
            return Refuse("cannot read the level file " + *options.levelPath);
        levelOverride = LevelData::FromJson(*text, *options.levelPath);  // the loader says what is wrong
        if (!levelOverride)
            return Refuse("the level file " + *options.levelPath + " does not load");
    }
    std::optional<InputScript> script;
    if (options.inputPath) {
        auto text = ReadFile(*options.inputPath);
        if (!text)
            return Refuse("cannot read the input script " + *options.inputPath);
        auto parsed = InputScript::Parse(*text, *options.inputPath);
        if (auto* error = std::get_if<std::string>(&parsed))
            return Refuse(*error);
        script = std::move(std::get<InputScript>(parsed));
    }

    std::unique_ptr<EventTrace> trace;
    std::optional<Subscription> levelOverWatch;
    std::optional<double> levelOverAt;
    AppHooks hooks;
    hooks.firstScene = LevelScene::BuildIndex;
    hooks.registerScenes = [&] {
        Engine::Current().RegisterScene(LevelScene::BuildIndex, "Level",
                                        [&] { BuildLevelScene(levelOverride); });
        if (options.trace)
            trace = std::make_unique<EventTrace>(traceOut);
        levelOverWatch.emplace(GameEvents::LevelOver, [&] { levelOverAt = Time::PreciseUnscaledSeconds(); });
    };
    if (script) {
        hooks.beforeFrame = [&] { script->Feed(Time::PreciseUnscaledSeconds() + options.FrameSeconds()); };
        hooks.drawHeadless = script->HasShots();
        hooks.afterFrame = [&](const OffscreenFrames* frames) {
            for (const InputScript::Action& capture : script->TakeCaptures())
                Capture(capture, trace.get(), frames);
        };
    }
    if (options.headless && !options.seconds)
        hooks.finished = [&] {
            return levelOverAt &&
                   Time::PreciseUnscaledSeconds() + 1e-6 >= *levelOverAt + SecondsAfterLevelOver;
        };
    hooks.beforeExit = [&] {
        if (trace)
            trace->WriteEnd();
        trace.reset();
        levelOverWatch.reset();
    };
    return RunApp(options, hooks);
}

}  // namespace wr
