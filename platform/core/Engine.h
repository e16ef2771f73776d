#pragma once
// Engine: owns the scene objects, the clocks, the routines, the scenes and the services of one run,
// and steps them frame by frame. Exactly one engine exists at a time; Engine::Current() reaches it.
//
// One frame (Step):
//   1. clocks advance; the pointer queue gives this frame's pointer and its edges
//   2. Input hooks (the UI and world pointer routing)
//   3. OnFirstFrame of components that became active since the last frame
//   4. OnFrame of every started, active-and-enabled component, in the order they were added
//   5. routines whose waits are over resume
//   6. AfterRoutines hooks (tweens advance)
//   7. OnAfterFrame
//   8. objects and components whose destruction was requested are destroyed (OnDeactivate, OnDestroy)
//   9. a requested scene load happens: old scene objects go, the new scene builds, listeners hear it
//  10. EndOfFrame hooks (the physics sync of moved colliders)
//
// Everything a run keeps lives here or in its services, which go with the engine: two engines one after
// the other share nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Component.h"
#include "core/FrameList.h"
#include "core/Math.h"
#include "core/PointerQueue.h"
#include "core/Routine.h"
#include "core/SceneObject.h"

namespace wr {

enum class FramePhase { Input, AfterRoutines, EndOfFrame };

/// Base of the engine-owned singletons that modules keep their per-run state in.
class IService {
public:
    virtual ~IService() = default;
};

struct ClockState {
    double gameSeconds = 0;
    double unscaledSeconds = 0;
    // Steps are kept in double precision: a fixed step like 1/60 then adds up to its whole seconds.
    double deltaSeconds = 0;
    double unscaledDeltaSeconds = 0;
    float timeScale = 1;
    long frame = 0;
};

struct ScreenState {
    int width = 1080;
    int height = 1920;
    std::optional<Rect> safeAreaOverride;
    Rect deviceSafeArea{0, 0, 1080, 1920};
};

class Engine {
public:
    static constexpr double DefaultFrameSeconds = 1.0 / 60.0;
    /// A real frame longer than this counts as this long, so a stall never jumps the game ahead.
    static constexpr double MaxFrameSeconds = 0.1;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    /// Runs one frame that lasted frameSeconds of real time.
    void Step(double frameSeconds = DefaultFrameSeconds);
    void RunFrames(int count, double frameSeconds = DefaultFrameSeconds);
    /// Steps until at least this much real time has passed.
    void RunSeconds(float seconds, double frameSeconds = DefaultFrameSeconds);

    ClockState& Clock() { return clock; }
    ScreenState& Screen() { return screen; }

    /// Backends and scripted input push the pointer between frames; the next frames take it in order.
    void PushPointer(Vector2 screenPosition, bool isDown) { pointerQueue.Push(screenPosition, isDown); }
    const PointerQueue& Pointers() const { return pointerQueue; }
    /// This frame's pointer, for the routers that hand it to components.
    const PointerState& Pointer() const { return pointer; }

    template <class T>
    T& Service() {
        for (auto& [key, service] : services)
            if (key == &ServiceKey<T>::id)
                return static_cast<T&>(*service);
        auto created = std::make_unique<T>();
        T& result = *created;
        services.emplace_back(&ServiceKey<T>::id, std::move(created));
        return result;
    }

    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);

    // --- Scenes ------------------------------------------------------------------------------------
    void RegisterScene(int buildIndex, std::string name, std::function<void()> build);
    /// Loads the scene in place of the current one: at the end of the frame when called during one,
    /// at once otherwise. One requested while a load is under way follows at the end of the next frame;
    /// one requested while the engine shuts down is ignored. An unknown index logs a warning and
    /// changes nothing.
    void LoadScene(int buildIndex);
    int ActiveSceneIndex() const { return activeScene; }
    std::string ActiveSceneName() const;
    int SceneCount() const;
    bool HasScene(int buildIndex) const;
    int AddSceneLoadedListener(std::function<void(int buildIndex)> listener);
    void RemoveSceneLoadedListener(int id);

    // --- Objects -------------------------------------------------------------------------------------
    const std::vector<SceneObject*>& Roots() const { return roots; }
    /// The first active object of that name anywhere in the tree, or null.
    SceneObject* FindObject(const std::string& name) const;
    std::size_t ObjectCount() const { return objects.size(); }

private:
    friend class SceneObject;
    friend class Component;

    // A service's identity: the address of a variable made for its type alone. Type names cannot serve: two
    // files' anonymous-namespace types of one name compare equal by name under some compilers.
    template <class T>
    struct ServiceKey {
        static inline char id;  // never read or written; writable, so no two are ever merged
    };

    struct RoutineEntry {
        Handle owner;
        Component* component = nullptr;
        Routine::Handle routine;
        Routine::Wait wait;  // the routine's current wait, kept here to be checked without its frame
        bool running = false;
        bool cancelled = false;
    };
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> run;
    };
    struct SceneEntry {
        int buildIndex;
        std::string name;
        std::function<void()> build;
    };
    SceneObject& NewObject(std::string name, SceneObject* parent);
    void AddRoot(SceneObject* object);
    void RemoveRoot(SceneObject* object);
    void Register(Component* component);
    void Unregister(Component* component);
    void RequestDestroy(SceneObject& object);
    void RequestDestroy(Component& component);
    void FlushDestroyed();
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void FreeObject(SceneObject& object);
    void DestroyAll(bool includePersistent);
    void ApplySceneLoad(int buildIndex);

    void StartRoutine(Component& owner, Routine routine);
    void StopRoutines(const Component& owner);
    void ResumeRoutines();
    bool WaitIsOver(const Routine::Wait& wait) const;
    void RunRoutine(RoutineEntry& entry);
    void Cancel(RoutineEntry& entry);
    /// Marks the routine over for good and takes it off its component's count.
    static void Retire(RoutineEntry& entry);
    void RunHooks(FramePhase phase);

    ClockState clock;
    ScreenState screen;
    PointerQueue pointerQueue;
    PointerState pointer;

    std::vector<std::unique_ptr<SceneObject>> objects;  // ownership; SceneObject::storageIndex
    std::vector<SceneObject*> roots;
    FrameList<Component> starting{&Component::firstFrameSlot};  // not yet started
    FrameList<Component> framing{&Component::frameSlot};
    FrameList<Component> afterFraming{&Component::afterFrameSlot};
    std::vector<std::pair<Handle, EngineObject*>> pendingDestroy;

    std::vector<std::unique_ptr<RoutineEntry>> routines;

    std::vector<std::pair<const char*, std::unique_ptr<IService>>> services;
    std::vector<Hook> hooks;
    int nextHookId = 1;

    std::vector<SceneEntry> scenes;
    int activeScene = -1;
    std::optional<int> pendingScene;
    std::vector<std::pair<int, std::function<void(int)>>> sceneLoadedListeners;

    bool inFrame = false;
    bool loadingScene = false;
    bool shuttingDown = false;
};

}  // namespace wr
