/*
 * Drives one run: advances the clocks, calls the components' moments, resumes routines, and
 * carries out destruction and scene loads. Step sets the order of all this. Destruction has two
 * parts: RequestDestroy marks and queues, then FlushDestroyed makes the last calls and frees, so
 * raw component pointers hold through the frame's loops. Routines work alike: Cancel ends an
 * entry, and ResumeRoutines later drops it from the list. The flags inFrame, loadingScene and
 * shuttingDown decide whether a request acts now, waits or is dropped.
 */
#include "core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/Assert.h"
#include "core/Log.h"

namespace wr {
namespace {
Engine* current = nullptr;
// Float clocks drift from exact sums of frame durations; a wait this close to its end is over.
constexpr double WaitTolerance = 1e-6;

// Accepts null. A component counts as gone as soon as its destruction or its object's is
// requested, although the memory stays until FlushDestroyed.
bool Alive(const Component* c) {
    return c && !c->IsDestroyed() && !c->Object().IsDestroyed();
}

void MarkTree(SceneObject& object, const std::function<void(SceneObject&)>& mark) {
    mark(object);
    for (SceneObject* child : object.Children())
        MarkTree(*child, mark);
}
}  // namespace

Engine::Engine() {
    if (current) {
        std::fprintf(stderr, "fatal: a second Engine was created while one exists\n");
        std::abort();
    }
    current = this;
}

Engine::~Engine() {
    // Set before the teardown, so that OnDeactivate, OnDestroy and service destructors can neither
    // load a scene nor start a routine.
    shuttingDown = true;
    DestroyAll(true);
    for (auto& entry : routines)  // their components are gone: only frames left behind remain
        if (entry->routine)
            entry->routine.destroy();
    routines.clear();
    // Newest first: later services may use earlier ones. Each leaves the list before it goes, so one that
    // reaches a service already gone (a warning to the log) gets a fresh one, dropped in its turn.
    while (!services.empty()) {
        std::unique_ptr<IService> last = std::move(services.back().second);
        services.pop_back();
        last.reset();
    }
    // Cleared last, because component and service teardown above may still call Engine::Current(),
    // which aborts without an engine.
    current = nullptr;
}

Engine& Engine::Current() {
    if (!current) {
        std::fprintf(stderr, "fatal: no Engine exists\n");
        std::abort();
    }
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

// --- Frames --------------------------------------------------------------------------------------

void Engine::Step(double frameSeconds) {
    WR_ASSERT(!inFrame, "no engine step runs inside another");
    // With assertions compiled out, a nested call is simply ignored.
    if (inFrame)
        return;
    inFrame = true;
    // Written so that a frame length that is not a number counts as none instead of poisoning the clocks.
    double dt = frameSeconds > 0 ? std::min(frameSeconds, MaxFrameSeconds) : 0;
    ++clock.frame;
    clock.unscaledDeltaSeconds = dt;
    clock.unscaledSeconds += dt;
    // A stall of 0.5 s gives dt 0.1; at timeScale 0.5 the game clock then moves 0.05 while the
    // unscaled one moves 0.1. A timeScale changed later in the frame counts from the next one.
    clock.deltaSeconds = dt * clock.timeScale;
    clock.gameSeconds += clock.deltaSeconds;

    pointer = pointerQueue.NextFrame(pointer);
    RunHooks(FramePhase::Input);

    for (FrameList<Component>* list : {&starting, &framing, &afterFraming})
        list->Compact();
    for (std::size_t i = 0, n = starting.Size(); i < n; ++i) {
        Component* c = starting.At(i);
        // A component that is not live stays in the list and is looked at again each frame until
        // it is activated.
        if (Alive(c) && c->live && !c->started) {
            c->started = true;
            starting.Remove(c);
            c->OnFirstFrame();
        }
    }
    for (std::size_t i = 0, n = framing.Size(); i < n; ++i) {
        Component* c = framing.At(i);
        // The started test keeps out components added by an OnFirstFrame just now: they may be in
        // this list already but have not had their own first frame.
        if (Alive(c) && c->live && c->started) {
            c->OnFrame();
            // The base OnFrame sets this flag, so one call is enough to learn that there is no
            // override. Reading c after the call is fine even if it destroyed itself, since
            // freeing waits for FlushDestroyed.
            if (c->framesEmpty)
                framing.Remove(c);
        }
    }
    ResumeRoutines();
    RunHooks(FramePhase::AfterRoutines);
    for (std::size_t i = 0, n = afterFraming.Size(); i < n; ++i) {
        Component* c = afterFraming.At(i);
        if (Alive(c) && c->live && c->started) {
            c->OnAfterFrame();
            if (c->afterFramesEmpty)
                afterFraming.Remove(c);
        }
    }

    FlushDestroyed();
    if (pendingScene) {
        // Taken out before the load, so that a scene requested by the build or a listener stays
        // pending for the next frame instead of being wiped here.
        int index = *pendingScene;
        pendingScene.reset();
        ApplySceneLoad(index);
    }
    RunHooks(FramePhase::EndOfFrame);
    inFrame = false;
}

void Engine::RunFrames(int count, double frameSeconds) {
    for (int i = 0; i < count; ++i)
        Step(frameSeconds);
}

// Steps until the unscaled clock is within WaitTolerance of the target. One second at 1/60 takes
// 60 steps, even if their sum falls a hair short of 1. At 0.5 per frame it takes 10, as Step caps
// each at 0.1. For a positive span frameSeconds must be above zero, or the clock never gets there.
void Engine::RunSeconds(float seconds, double frameSeconds) {
    double end = clock.unscaledSeconds + seconds - WaitTolerance;
    while (clock.unscaledSeconds < end)
        Step(frameSeconds);
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    hooks.push_back({nextHookId, phase, std::move(hook)});
    // Frame hooks and scene listeners draw from this one counter, so an id is not shared between
    // the two kinds.
    return nextHookId++;
}

void Engine::RemoveFrameHook(int id) {
    for (auto& hook : hooks)
        if (hook.id == id)
            hook.run = nullptr;  // compacted after the hooks have run
}

void Engine::RunHooks(FramePhase phase) {
    // Size is read anew each round, so a hook added for the same phase during the pass still runs
    // in it. Removal only empties the function, which keeps the indices steady until the erase
    // below.
    for (std::size_t i = 0; i < hooks.size(); ++i)
        if (hooks[i].phase == phase && hooks[i].run) {
            auto run = hooks[i].run;  // the hook may add hooks, which moves the vector
            run();
        }
    std::erase_if(hooks, [](const Hook& h) { return !h.run; });
}

// --- Objects ---------------------------------------------------------------------------------------

SceneObject& Engine::NewObject(std::string name, SceneObject* parent) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
    SceneObject& result = *object;
    // The object's place in the owning vector, which lets FreeObject remove it without a search.
    result.storageIndex = objects.size();
    objects.push_back(std::move(object));
    // A parent already marked destroyed is not joined: the new object becomes a root and so does
    // not go down with that tree.
    if (parent && !parent->IsDestroyed()) {
        result.parent = parent;
        parent->children.push_back(&result);
        result.activeInHierarchy = parent->activeInHierarchy;
    } else {
        AddRoot(&result);
    }
    return result;
}

void Engine::AddRoot(SceneObject* object) {
    roots.push_back(object);
}
void Engine::RemoveRoot(SceneObject* object) {
    std::erase(roots, object);
}

void Engine::Register(Component* component) {
    for (FrameList<Component>* list : {&starting, &framing, &afterFraming})
        list->Add(component);
}

void Engine::Unregister(Component* component) {
    for (FrameList<Component>* list : {&starting, &framing, &afterFraming})
        list->Remove(component);
}

// Searches depth first, in root order, a parent before its children. An inactive or destroyed
// object hides its whole subtree.
SceneObject* Engine::FindObject(const std::string& name) const {
    std::function<SceneObject*(SceneObject*)> search = [&](SceneObject* o) -> SceneObject* {
        if (o->IsDestroyed() || !o->ActiveInHierarchy())
            return nullptr;
        if (o->Name() == name)
            return o;
        for (SceneObject* child : o->Children())
            if (SceneObject* found = search(child))
                return found;
        return nullptr;
    };
    for (SceneObject* root : roots)
        if (SceneObject* found = search(root))
            return found;
    return nullptr;
}

void Engine::RequestDestroy(SceneObject& object) {
    if (object.IsDestroyed())
        return;
    // Marks the whole tree at once, so the frame loops skip its components from here on, but
    // queues just the top object: DestroyNow walks down to the rest.
    MarkTree(object, [](SceneObject& o) {
        o.MarkDestroyed();
        for (auto& c : o.components)
            c->MarkDestroyed();
    });
    pendingDestroy.emplace_back(object.GetHandle(), &object);
}

void Engine::RequestDestroy(Component& component) {
    if (component.IsDestroyed())
        return;
    component.MarkDestroyed();
    pendingDestroy.emplace_back(component.GetHandle(), &component);
}

void Engine::FlushDestroyed() {
    // Loops because the OnDeactivate and OnDestroy calls may request more destruction; those
    // requests form the next batch and are done in the same flush.
    while (!pendingDestroy.empty()) {
        auto batch = std::move(pendingDestroy);
        pendingDestroy.clear();
        for (auto& [handle, target] : batch) {
            // The handle is checked before target is touched, since the pointer may dangle by now.
            if (HandleTable::Lookup(handle) != target)
                continue;  // already freed with its parent
            if (auto* object = dynamic_cast<SceneObject*>(target))
                DestroyNow(*object);
            else
                DestroyComponentNow(static_cast<Component&>(*target));
        }
    }
}

// Two passes over the tree, so that when the first OnDestroy runs, every component in it has
// already been deactivated. The flags live and destroyFinished change before their calls, so
// neither moment is repeated. The object is freed at the end and the reference is dead on return.
void Engine::DestroyNow(SceneObject& object) {
    // Deactivate the whole tree first, then tell every component, parents before children.
    std::function<void(SceneObject&)> deactivate = [&](SceneObject& o) {
        for (std::size_t i = 0; i < o.components.size(); ++i) {
            Component* c = o.components[i].get();
            if (c->live) {
                c->live = false;
                c->OnDeactivate();
            }
            StopRoutines(*c);
        }
        o.activeInHierarchy = false;
        for (SceneObject* child : std::vector(o.children))  // teardown code may reorder siblings
            deactivate(*child);
    };
    std::function<void(SceneObject&)> notify = [&](SceneObject& o) {
        for (std::size_t i = 0; i < o.components.size(); ++i) {
            Component* c = o.components[i].get();
            if (c->created && !c->destroyFinished) {
                c->destroyFinished = true;
                c->OnDestroy();
            }
            StopRoutines(*c);
        }
        for (SceneObject* child : std::vector(o.children))
            notify(*child);
    };
    deactivate(object);
    notify(object);
    if (object.parent)
        std::erase(object.parent->children, &object);
    else
        RemoveRoot(&object);
    object.parent = nullptr;
    FreeObject(object);
}

// Frees children before their parent and calls no component moments; DestroyNow has made those
// calls. Components leave the frame lists first, so no list keeps a pointer to freed memory.
void Engine::FreeObject(SceneObject& object) {
    while (!object.children.empty()) {
        SceneObject* child = object.children.back();
        object.children.pop_back();
        child->parent = nullptr;
        FreeObject(*child);
    }
    for (auto& c : object.components)
        Unregister(c.get());
    std::size_t index = object.storageIndex;
    // The last object fills the gap: with five objects, freeing index 1 moves the one at 4 to 1
    // and corrects its storageIndex. Storage order therefore means nothing.
    std::swap(objects[index], objects.back());
    objects[index]->storageIndex = index;
    objects.pop_back();  // frees the object and its components
}

void Engine::DestroyComponentNow(Component& component) {
    if (component.live) {
        component.live = false;
        component.OnDeactivate();
    }
    if (component.created && !component.destroyFinished) {
        component.destroyFinished = true;
        component.OnDestroy();
    }
    StopRoutines(component);
    Unregister(&component);
    // Frees the component, so this must stay the last step.
    std::erase_if(component.owner->components, [&](const auto& c) { return c.get() == &component; });
}

void Engine::DestroyAll(bool includePersistent) {
    std::vector<SceneObject*> doomed;
    for (SceneObject* root : roots)
        if (includePersistent || !root->persistent)
            doomed.push_back(root);
    for (SceneObject* root : doomed)
        RequestDestroy(*root);
    FlushDestroyed();
}

// --- Scenes ----------------------------------------------------------------------------------------

void Engine::RegisterScene(int buildIndex, std::string name, std::function<void()> build) {
    // Registering an index again replaces the earlier scene.
    std::erase_if(scenes, [&](const SceneEntry& s) { return s.buildIndex == buildIndex; });
    scenes.push_back({buildIndex, std::move(name), std::move(build)});
}

bool Engine::HasScene(int buildIndex) const {
    return std::any_of(scenes.begin(), scenes.end(),
                       [&](const SceneEntry& s) { return s.buildIndex == buildIndex; });
}

int Engine::SceneCount() const {
    return static_cast<int>(scenes.size());
}

std::string Engine::ActiveSceneName() const {
    for (const auto& s : scenes)
        if (s.buildIndex == activeScene)
            return s.name;
    return {};
}

void Engine::LoadScene(int buildIndex) {
    if (!HasScene(buildIndex)) {
        Log::Warning("Scene " + std::to_string(buildIndex) + " is not in the build");
        return;
    }
    if (shuttingDown)
        return;  // nothing more is built while the engine goes
    // A single slot: of several requests before the load happens, the last one wins.
    if (inFrame || loadingScene)
        pendingScene = buildIndex;  // a nested load would mix its objects into the scene under way
    else
        ApplySceneLoad(buildIndex);
}

// Tears down the non-persistent roots at once, including their last calls, then builds the new
// scene and tells the listeners. Objects under a persistent root stay.
void Engine::ApplySceneLoad(int buildIndex) {
    loadingScene = true;
    DestroyAll(false);
    // Set before the build, so code in it already sees the new scene as the active one.
    activeScene = buildIndex;
    for (const auto& s : scenes)
        if (s.buildIndex == buildIndex) {
            auto build = s.build;  // the scene may register scenes while it builds
            build();
            // Needed for more than speed: the build may have changed the scenes vector, which
            // would leave this loop's iterators invalid.
            break;
        }
    // Works on a copy, so listeners may add or remove others. One added now first hears the next
    // load; one removed now still hears this one.
    auto listeners = sceneLoadedListeners;
    for (auto& [id, listener] : listeners)
        listener(buildIndex);
    loadingScene = false;
}

int Engine::AddSceneLoadedListener(std::function<void(int)> listener) {
    sceneLoadedListeners.emplace_back(nextHookId, std::move(listener));
    return nextHookId++;
}

void Engine::RemoveSceneLoadedListener(int id) {
    std::erase_if(sceneLoadedListeners, [&](const auto& entry) { return entry.first == id; });
}

// --- Routines --------------------------------------------------------------------------------------

void Engine::StartRoutine(Component& owner, Routine routine) {
    // Ownership of the coroutine frame passes here; from now on it must be stored in an entry or
    // destroyed.
    Routine::Handle handle = routine.Release();
    if (!handle)
        return;
    if (shuttingDown || !owner.IsActiveAndEnabled()) {
        // Like a routine stopped at once: nothing of it runs on an inactive or dying component.
        handle.destroy();
        return;
    }
    // Listed and counted before it first runs, so that a routine which stops its own component is
    // found by StopRoutines.
    routines.push_back(std::make_unique<RoutineEntry>(RoutineEntry{owner.GetHandle(), &owner, handle, {}}));
    ++owner.routineCount;
    RunRoutine(*routines.back());
}

void Engine::RunRoutine(RoutineEntry& entry) {
    entry.running = true;
    // The routine may start others and make the vector grow; entry stays valid because each one is
    // allocated on its own.
    entry.routine.resume();
    entry.running = false;
    // Cancelled here means it was stopped while running; now that it is suspended or finished, its
    // frame can go.
    if (entry.cancelled || entry.routine.done()) {
        entry.routine.destroy();
        entry.routine = {};
        Retire(entry);
    } else {
        entry.wait = entry.routine.promise().wait;
    }
}

// Ends a routine but leaves its entry in the list, so loops over routines may call this safely by
// index or reference.
void Engine::Cancel(RoutineEntry& entry) {
    if (entry.cancelled)
        return;
    Retire(entry);
    if (!entry.running && entry.routine) {  // a running one is destroyed when it suspends
        entry.routine.destroy();
        entry.routine = {};
    }
}

void Engine::Retire(RoutineEntry& entry) {
    // Every routine is retired before its component goes (destruction stops them first).
    if (!entry.cancelled) {
        entry.cancelled = true;
        --entry.component->routineCount;
    }
}

void Engine::StopRoutines(const Component& owner) {
    // Components go by the thousand when a scene is torn down, and few of them own a routine.
    if (owner.routineCount == 0)
        return;
    for (auto& entry : routines)
        if (entry->component == &owner)
            Cancel(*entry);
}

bool Engine::WaitIsOver(const Routine::Wait& wait) const {
    // Checked before the kind, so a time wait that is already over still holds until its earliest
    // frame.
    if (clock.frame < wait.earliestFrame)
        return false;
    switch (wait.kind) {
        case Routine::WaitKind::Frame:
            return true;
        case Routine::WaitKind::GameTime:
            // With resumeAt 2.0, a clock at 1.9999995 is enough. This clock stands still at
            // timeScale 0, whereas a RealTime wait runs on.
            return clock.gameSeconds + WaitTolerance >= wait.resumeAt;
        case Routine::WaitKind::RealTime:
            return clock.unscaledSeconds + WaitTolerance >= wait.resumeAt;
    }
    return true;
}

void Engine::ResumeRoutines() {
    // The wait first, from the entry's copy: most routines sleep, and their frames and owners lie apart
    // in memory. A dying owner's routines were stopped with it, or go here once their wait is over.
    for (std::size_t i = 0, n = routines.size(); i < n; ++i) {
        RoutineEntry& entry = *routines[i];
        if (entry.cancelled || !WaitIsOver(entry.wait))
            continue;
        if (!HandleTable::Resolve(entry.owner))
            Cancel(entry);
        else
            RunRoutine(entry);
    }
    // The one place where entries leave the list while the engine runs, after the loop, so its
    // indices hold.
    std::erase_if(routines, [](const auto& entry) { return entry->cancelled && !entry->running; });
}

}  // namespace wr
