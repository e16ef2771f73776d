#include "WriggleApp.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "DailyPuzzle.h"
#include "EventTrace.h"
#include "GameEvents.h"
#include "GameManager.h"
#include "HandArt.h"
#include "InputScript.h"
#include "LevelData.h"
#include "LevelHud.h"
#include "LevelScene.h"
#include "MainMenuScene.h"
#include "SceneTransition.h"
#include "SoundManager.h"
#include "UIBackgrounds.h"
#include "UiArt.h"
#include "UiBuilder.h"
#include "app/App.h"
#include "app/OffscreenFrames.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Time.h"
#include "storage/FileSystem.h"
#include "storage/ImageCodec.h"
#include "ui/Canvas.h"

namespace wr {
namespace {

// Input scripts longer than this are not scripts anyone wrote.
constexpr std::size_t MaxScriptBytes = 16 << 20;

// The text of a file named on the command line; nothing, with the reason in refusal, when it cannot serve.
std::optional<std::string> ReadNamedFile(const std::string& what, const std::string& path,
                                         std::size_t maxBytes, std::string& refusal) {
    IFileSystem& files = RealFileSystem();
    std::error_code error;
    if (files.KindOf(path, error) == FileKind::Folder) {
        refusal = what + " " + path + " is a folder";
        return std::nullopt;
    }
    auto text = files.Read(path, maxBytes, error);
    if (!text)
        refusal = error == std::errc::file_too_large
                      ? what + " " + path + " is longer than " + std::to_string(maxBytes) + " bytes"
                      : "cannot read " + what + " " + path + " (" + error.message() + ")";
    return text;
}

// The single objects every scene brings; kept across scene loads, the copies that come later remove
// themselves.
void BuildPersistentObjects() {
    SceneObject& sound = SceneObject::Create("SoundManager");
    sound.AddComponent<AudioSource>();
    sound.AddComponent<SoundManager>([](SoundManager& s) { s.LoadClips(); });
    SceneTransition::Build();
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

void BuildMainMenuScene() {
    MainMenuScene::Build();
    BuildPersistentObjects();
}

int Refuse(const std::string& message) {
    std::fprintf(stderr, "wriggle: %s\n", message.c_str());
    return 2;
}

}  // namespace

// The interface's pictures, which both scenes show, painted on the workers; each is started once a run.
void WriggleApp::PaintInterfaceAhead() {
    UIBackgrounds::PaintAhead();
    UiArt::PaintAhead();
    HandArt::PaintAhead();
}

// The parts of the level scene besides the board are made after it so that they find its level built.
// The interface's pictures are painted on the workers meanwhile.
void WriggleApp::BuildLevelScene(const std::optional<LevelData>& levelOverride) {
    PaintInterfaceAhead();
    LevelScene::Build({
                          [] { SceneObject::Create("GameManager").AddComponent<GameManager>(); },
                          [] { LevelScene::AddTutorialHandUI(LevelHud::Build()); },
                          BuildPersistentObjects,
                      },
                      levelOverride);
}

int WriggleApp::Run(const AppOptions& options, std::ostream& traceOut,
                    std::optional<double> gameTimeStopsAt) {
    std::string refusal;
    std::optional<LevelData> levelOverride;
    if (options.levelPath) {
        auto text = ReadNamedFile("the level file", *options.levelPath, LevelData::MaxFileBytes, refusal);
        if (!text)
            return Refuse(refusal);
        levelOverride = LevelData::FromJson(*text, *options.levelPath);  // the loader says what is wrong
        if (!levelOverride)
            return Refuse("the level file " + *options.levelPath + " does not load");
    }
    if (options.levelPath && options.dailyDay)
        return Refuse("--level and --daily each choose the level: give one");
    std::optional<InputScript> script;
    if (options.inputPath) {
        auto text = ReadNamedFile("the input script", *options.inputPath, MaxScriptBytes, refusal);
        if (!text)
            return Refuse(refusal);
        auto parsed = InputScript::Parse(*text, *options.inputPath);
        if (auto* error = std::get_if<std::string>(&parsed))
            return Refuse(*error);
        script = std::move(std::get<InputScript>(parsed));
    }

    if (options.frameStats && !options.headless)
        return Refuse("--frame-stats measures --headless runs");
    std::unique_ptr<EventTrace> trace;
    FrameStats frameStats;
    std::optional<Subscription> levelOverWatch;
    std::optional<double> levelOverAt;
    AppHooks hooks;
    hooks.paintAhead = PaintInterfaceAhead;
    // A level file opens its level at once; otherwise the game starts in the menu.
    hooks.firstScene = levelOverride || options.dailyDay ? LevelScene::BuildIndex : MainMenuScene::BuildIndex;
    hooks.registerScenes = [&] {
        Engine& engine = Engine::Current();
        UiBuilder::PrepareGameFont();
        if (options.dailyDay)
            DailyPuzzle::ChooseNextScene(*options.dailyDay);
        engine.RegisterScene(MainMenuScene::BuildIndex, "MainMenu", BuildMainMenuScene);
        engine.RegisterScene(LevelScene::BuildIndex, "Level", [&] {
            auto start = std::chrono::steady_clock::now();
            BuildLevelScene(levelOverride);
            std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
            frameStats.SetBuildMs(spent.count());
        });
        if (options.trace)
            trace = std::make_unique<EventTrace>(traceOut);
        levelOverWatch.emplace(GameEvents::LevelOver(),
                               [&] { levelOverAt = Time::PreciseUnscaledSeconds(); });
        // A new scene plays on: only the end of its own level counts.
        engine.AddSceneLoadedListener([&](int) { levelOverAt.reset(); });
    };
    hooks.beforeFrame = [&] {
        if (script)
            script->Feed(Time::PreciseUnscaledSeconds() + options.FrameSeconds());
        if (gameTimeStopsAt && Time::PreciseSeconds() + 1e-6 >= *gameTimeStopsAt)
            Time::SetScale(0);
    };
    if (script) {
        hooks.drawHeadless = script->HasShots();
        hooks.afterFrame = [&](const OffscreenFrames* frames) {
            for (const InputScript::Action& capture : script->TakeCaptures())
                Capture(capture, trace.get(), frames);
        };
    }
    if (options.headless && !options.seconds)
        hooks.finished = [&] {
            return levelOverAt && (!script || script->Finished()) &&
                   Time::PreciseUnscaledSeconds() + 1e-6 >= *levelOverAt + SecondsAfterLevelOver;
        };
    if (options.frameStats)
        hooks.frameStats = &frameStats;
    hooks.beforeExit = [&] {
        if (trace && options.frameStats)
            trace->WriteFrameStats(frameStats.Summarize());
        if (trace)
            trace->WriteEnd();
        trace.reset();
        levelOverWatch.reset();
    };
    return RunApp(options, hooks);
}

}  // namespace wr
