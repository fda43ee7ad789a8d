/*
 * Drives the engine frame by frame and owns the scenes, their objects and the subsystem modules.
 * activateTree() brings objects to life through goLive(), which wakes components, enters their
 * hooks in the update lists and queues start(); stop() and tearDown() undo this. Destroys are
 * queued and drained after lateUpdate, and scene loads asked for during a frame follow them, so
 * objects are not freed by these requests while hooks are being walked. treeChanged() counts
 * changes to the live tree and passes them to observers.
 */
#include "runtime/scene/world.h"

#include "runtime/scene/asset_paths.h"
#include "runtime/scene/build_list.h"
#include "runtime/scene/scene_build.h"

#include <algorithm>
#include <typeinfo>

namespace sh {

namespace {

// Every Object is a scene object or a component, and GameObject is final: the class's own
// type_info says which, without a cast searching the class tree.
GameObject* asGameObject(Object& object) {
    return typeid(object) == typeid(GameObject) ? static_cast<GameObject*>(&object) : nullptr;
}
// By index, each stage called from a copy: a module created inside a stage (first use from a
// UI handler, say) adds its own stage to the list being walked, which may move the others.
void runStages(std::vector<std::function<void()>>& stages) {
    // The size is read again each turn, so a stage added during the walk still runs in this pass.
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const std::function<void()> stage = stages[i];
        stage();
    }
}
} // namespace

World* World::current_ = nullptr;

World* requireWorld(const char* what) {
    if (!World::current()) Log::error(std::string(what) + ": no engine world is running");
    return World::current();
}

World::World(WorldConfig config) : scheduler(clock), fixedFrameTime_(config.fixedFrameTime) {
    if (current_) Log::error("a second engine world was started; the first one is replaced");
    current_ = this;
    Random::seed(config.seed);
    buildList_ = config.buildList.empty() ? readBuildList(assetsRoot() / "scenes" / "build.json") : config.buildList;
    // activeScene() takes the front without checking, so a scene has to exist before the first
    // load.
    scenes_.push_back(std::make_unique<Scene>());
    EngineAccess::name(*scenes_.front()) = "Untitled";
    // Kept outside scenes_, which is why swapInScene() leaves its objects alone.
    survivors_ = std::make_unique<Scene>();
    EngineAccess::name(*survivors_) = "DontDestroyOnLoad";
    startedAt_ = lastFrame_ = std::chrono::steady_clock::now();
}

World::~World() {
    // The teardown order matters: objects go while the scheduler, the modules and current_ still
    // work, because their onDisable and onDestroy may use them.
    loads_.clear();
    // Everything goes the way a scene unload goes, so every onDisable and onDestroy runs.
    for (auto& scene : scenes_)
        while (!EngineAccess::roots(*scene).empty()) destroyNow(*EngineAccess::roots(*scene).back());
    while (!EngineAccess::roots(*survivors_).empty()) destroyNow(*EngineAccess::roots(*survivors_).back());
    scheduler.clear();
    // Newest first: a module may use the ones created before it.
    while (!modules_.empty()) {
        WorldModule* m = modules_.back().second.get();
        // The table entry is cleared before the module is freed, so findModule() called from a
        // module's destructor gets null for it.
        std::replace(byNumber_.begin(), byNumber_.end(), m, static_cast<WorldModule*>(nullptr));
        modules_.pop_back();
    }
    // A second world may have taken over current_ in the meantime; that one must stay.
    if (current_ == this) current_ = nullptr;
}

// Numbers are shared by all worlds and drawn once per module class, so a world's table can have
// null gaps for modules it never made.
std::size_t World::nextModuleNumber() {
    static std::size_t next = 0;
    return next++;
}

// ---- the frame ------------------------------------------------------------------------

void World::frame() {
    if (fixedFrameTime_ > 0) return frame(fixedFrameTime_);
    auto now = std::chrono::steady_clock::now();
    double dt = std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    frame(dt);
}

void World::frame(double dt) {
    // With 0.0 as the first argument NaN also becomes 0, because the comparison inside std::max is
    // then false.
    dt = std::max(0.0, dt);
    inFrame_ = true;
    ++clock.frameCount;
    clock.unscaledDeltaTime = dt;
    clock.unscaledTime += dt;
    clock.realtime = fixedFrameTime_ > 0
                         ? clock.realtime + dt
                         : std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
    // The cap applies before the scale: with a maximum of 0.1 and a scale of 2, a 0.5 s stall
    // advances game time by 0.2 s. The unscaled values keep the full 0.5.
    clock.deltaTime = std::min(dt, clock.maximumDeltaTime) * clock.timeScale;
    clock.time += clock.deltaTime;

    runStages(stages.input);
    runFixedSteps();
    runStages(stages.uiEvents);
    // Must come before the updates: goLive() lists a behaviour for update and queues its start()
    // at the same moment.
    runPendingStarts();
    updates_.forEach([](Behaviour& b) { b.update(); });
    scheduler.runDueCalls();
    scheduler.resumeDue();
    lateUpdates_.forEach([](Behaviour& b) { b.lateUpdate(); });
    processDestroys();
    runSceneLoads();
    runStages(stages.render);
    inFrame_ = false;
}

// Turns frame time into whole fixed steps and carries the rest over: with a 0.02 s step, a 0.05 s
// frame runs two steps and leaves 0.01. The step length is read once, so a change made during a
// step counts from the next frame. A step of zero would never use up the accumulator, hence the
// test in the loop.
void World::runFixedSteps() {
    clock.accumulator += clock.deltaTime;
    // A hair of slack, so 0.02 s frames give exactly one step each despite rounding.
    const double step = clock.fixedDeltaTime;
    while (step > 0 && clock.accumulator + 1e-9 >= step) {
        clock.accumulator -= step;
        clock.fixedTime += step;
        ++clock.fixedStepCount;
        clock.inFixedStep = true;
        // Starts are drained in each step too, so that start() comes before the first
        // fixedUpdate().
        runPendingStarts();
        fixedUpdates_.forEach([](Behaviour& b) { b.fixedUpdate(); });
        runStages(stages.physicsStep);
        scheduler.resumeFixedStep();
        clock.inFixedStep = false;
    }
    // The slack can admit a step slightly larger than what was left, which takes the accumulator
    // just below zero.
    if (clock.accumulator < 0) clock.accumulator = 0;
}

void World::runPendingStarts() {
    // Starts may create objects whose starts are due too; drain until none is left.
    while (!pendingStarts_.empty()) {
        // The batch is moved out because start() may queue more, and growing the list being walked
        // would invalidate the loop.
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (auto& ref : batch) {
            Behaviour* b = ref.get();
            if (!b) continue;
            // Cleared before the checks: a behaviour disabled while it waited is skipped here, and
            // goLive() can queue it again when it is next enabled.
            EngineAccess::startQueued(*b) = false;
            if (EngineAccess::started(*b) || !EngineAccess::live(*b)) continue;
            // Set before the call, so a behaviour that disables and enables itself inside start()
            // is not started twice.
            EngineAccess::started(*b) = true;
            b->start();
        }
    }
}

// ---- lifecycle ------------------------------------------------------------------------

void World::goLive(Component& c) {
    GameObject& o = EngineAccess::owner(c);
    if (EngineAccess::destroyQueued(c)) return;
    if (!EngineAccess::awoken(c)) {
        // Set before the call, so awake() runs once even if it leads back into goLive().
        EngineAccess::awoken(c) = true;
        c.awake();
        if (!o.activeInHierarchy()) return; // awake switched its own object off
    }
    auto* b = componentAs<Behaviour>(&c);
    // A disabled behaviour has had its awake() by now, but gets no hooks, start() or onEnable()
    // until it is enabled. The live test covers an awake() that already brought the component up.
    if (EngineAccess::live(c) || (b && !EngineAccess::enabledSelf(*b))) return;
    EngineAccess::live(c) = true;
    if (b) {
        unsigned mask = EngineAccess::hookMask(*b);
        if (mask & unsigned(Hook::FixedUpdate)) fixedUpdates_.add(*b);
        if (mask & unsigned(Hook::Update)) updates_.add(*b);
        if (mask & unsigned(Hook::LateUpdate)) lateUpdates_.add(*b);
        if (!EngineAccess::started(*b) && !EngineAccess::startQueued(*b)) {
            EngineAccess::startQueued(*b) = true;
            pendingStarts_.push_back(b);
        }
    }
    // Comes last, when the component is fully registered, so an onEnable() that disables it again
    // is undone completely by stop().
    c.onEnable();
}

void World::stop(Component& c) {
    if (!EngineAccess::live(c)) return;
    // Cleared before onDisable(), so a nested stop() returns at once. A queued start() stays in
    // the list, and runPendingStarts() drops it if the behaviour is still not live.
    EngineAccess::live(c) = false;
    if (auto* b = componentAs<Behaviour>(&c)) {
        fixedUpdates_.remove(*b);
        updates_.remove(*b);
        lateUpdates_.remove(*b);
    }
    c.onDisable();
}

void World::activateTree(GameObject& o) {
    if (EngineAccess::dormant(o) || o.activeInHierarchy()) return;
    // Set first because goLive() and componentAttached() test it. A component added during an
    // awake() goes live immediately, and when the loop reaches it goLive() finds nothing left to
    // do.
    EngineAccess::activeInHierarchy(o) = true;
    auto& comps = EngineAccess::components(o);
    // By index and re-checked: an awake may add components or switch the object off.
    for (std::size_t i = 0; i < comps.size() && o.activeInHierarchy(); ++i) goLive(*comps[i]);
    auto& kids = EngineAccess::children(o);
    // A child switched off by itself keeps its whole subtree inactive.
    for (std::size_t i = 0; i < kids.size() && o.activeInHierarchy(); ++i)
        if (kids[i]->activeSelf()) activateTree(*kids[i]);
}

void World::deactivateTree(GameObject& o) {
    if (!o.activeInHierarchy()) return;
    EngineAccess::activeInHierarchy(o) = false;
    auto& comps = EngineAccess::components(o);
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        stop(c);
        // Switching the object off calls killAll(), which disabling a behaviour alone does not.
        // cancel() is left to destruction.
        if (auto* b = componentAs<Behaviour>(&c)) scheduler.killAll(*b);
    }
    auto& kids = EngineAccess::children(o);
    for (std::size_t i = 0; i < kids.size(); ++i) deactivateTree(*kids[i]);
}

void World::componentAttached(Component& c) {
    GameObject& o = EngineAccess::owner(c);
    if (EngineAccess::dormant(o)) return;
    if (o.activeInHierarchy()) goLive(c);
    treeChanged(o);
}

void World::behaviourEnabledChanged(Behaviour& b) {
    GameObject& o = EngineAccess::owner(b);
    // On an inactive object nothing needs doing now: goLive() reads the enabled flag when the
    // object is activated.
    if (EngineAccess::dormant(o) || !o.activeInHierarchy()) return;
    if (b.enabled())
        goLive(b);
    else
        stop(b);
    treeChanged(o);
}

void World::treeChanged(GameObject& o) {
    if (EngineAccess::dormant(o)) return;
    // Counted before the observers run, so one that asks for treeChangeCount() already sees the
    // new number.
    ++treeChanges_;
    for (std::size_t i = 0; i < treeObservers.size(); ++i) treeObservers[i](o);
}

// ---- destruction ----------------------------------------------------------------------

void World::queueDestroy(Object& object, double delaySeconds) {
    GameObject* o = asGameObject(object);
    if (auto* t = o ? nullptr : componentAs<Transform>(static_cast<Component*>(&object))) {
        Log::error("a Transform cannot be destroyed on its own; destroy its object \"" + t->name() + "\"");
        return;
    }
    if (delaySeconds > 0) {
        // Due by scaled game time, so a time scale of 0 holds the destroy back. A handle is stored
        // because the object may be gone by then.
        delayedDestroys_.push_back({object.handle(), clock.time + delaySeconds});
        return;
    }
    if (o) {
        // Repeated requests queue the object once.
        if (EngineAccess::destroyQueued(*o)) return;
        EngineAccess::destroyQueued(*o) = true;
    } else {
        auto& c = static_cast<Component&>(object);
        if (EngineAccess::destroyQueued(c)) return;
        EngineAccess::destroyQueued(c) = true;
    }
    destroyQueue_.push_back(object.handle());
}

void World::tearDown(GameObject& o) {
    // Every component stops first, then the ones that ever woke hear onDestroy.
    auto& comps = EngineAccess::components(o);
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        stop(c);
        if (auto* b = componentAs<Behaviour>(&c)) {
            scheduler.killAll(*b);
            scheduler.cancel(*b);
        }
    }
    // Cleared before the onDestroy() calls, so a component added by one of them does not go live.
    EngineAccess::activeInHierarchy(o) = false;
    for (std::size_t i = 0; i < comps.size(); ++i)
        if (EngineAccess::awoken(*comps[i])) {
            // Cleared before the call, so a component hears onDestroy() once.
            EngineAccess::awoken(*comps[i]) = false;
            comps[i]->onDestroy();
        }
    auto& kids = EngineAccess::children(o);
    // Parents are torn down before their children, and nothing is freed during the walk.
    for (std::size_t i = 0; i < kids.size(); ++i) tearDown(*kids[i]);
}

void World::destroyNow(GameObject& o) {
    // Observers hear of it while the tree is still linked and whole.
    treeChanged(o);
    tearDown(o);
    std::unique_ptr<GameObject> owned;
    detach(o, owned);
    // `owned` frees the tree here; every handle into it stops resolving.
}

// Moves ownership from the parent's or scene's list to the caller. `owned` stays empty if the
// object is in no such list, which dontDestroyOnLoad() checks.
void World::detach(GameObject& o, std::unique_ptr<GameObject>& owned) {
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &o; });
        if (it == list.end()) return false;
        owned = std::move(*it);
        list.erase(it);
        return true;
    };
    if (GameObject* parent = o.parent()) {
        take(EngineAccess::children(*parent));
        EngineAccess::parent(o) = nullptr;
        EngineAccess::markTransformDirty(o.transform());
        return;
    }
    if (Scene* scene = EngineAccess::scene(o)) take(EngineAccess::roots(*scene));
    EngineAccess::scene(o) = nullptr;
}

void World::processDestroys() {
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        if (delayedDestroys_[i].due <= clock.time + 1e-4) { // float delays, summed frame times
            // Goes onto the queue drained below, so a delayed destroy that falls due is carried
            // out in this same call.
            if (Object* obj = resolveObject(delayedDestroys_[i].handle)) queueDestroy(*obj, 0);
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // onDestroy may destroy more; keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (ObjectHandle h : queue) {
            Object* obj = resolveObject(h);
            if (!obj) continue; // gone with an ancestor
            if (GameObject* o = asGameObject(*obj)) {
                destroyNow(*o);
                continue;
            }
            // A single component goes through the steps of tearDown() for itself alone, and its
            // object lives on.
            auto* c = static_cast<Component*>(obj);
            stop(*c);
            if (auto* b = componentAs<Behaviour>(c)) {
                scheduler.killAll(*b);
                scheduler.cancel(*b);
            }
            if (EngineAccess::awoken(*c)) c->onDestroy();
            treeChanged(EngineAccess::owner(*c));
            auto& comps = EngineAccess::components(EngineAccess::owner(*c));
            // Searched for only after onDestroy() and the observers have run, since they may have
            // changed the list.
            auto it = std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == c; });
            if (it != comps.end()) {
                // Held until the list is consistent again, so the destructor does not run in the
                // middle of the erase.
                std::unique_ptr<Component> dying = std::move(*it);
                comps.erase(it);
            }
        }
    }
}

void World::dontDestroyOnLoad(GameObject& o) {
    if (o.parent()) {
        Log::error("dontDestroyOnLoad works on root objects only; \"" + o.name() + "\" has a parent");
        return;
    }
    Scene* from = EngineAccess::scene(o);
    if (from == survivors_.get()) return;
    std::unique_ptr<GameObject> owned;
    detach(o, owned);
    if (!owned) return;
    EngineAccess::scene(o) = survivors_.get();
    EngineAccess::roots(*survivors_).push_back(std::move(owned));
}

// ---- scenes ---------------------------------------------------------------------------

std::vector<Scene*> World::loadedScenes() {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    out.push_back(survivors_.get());
    return out;
}

int World::buildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return static_cast<int>(i);
    return -1;
}

World::LoadRequest World::requestLoad(int buildIndex, std::shared_ptr<AsyncOperationState> op) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) return LoadRequest::NotInBuildList;
    std::string path = (assetsRoot() / "scenes" / (buildList_[buildIndex] + ".json")).string();
    PendingLoad load{buildIndex, path, SceneBuild::fromFile(path), std::move(op)};
    // During a frame even a plain load is queued, because swapping now would free objects whose
    // hooks may be running.
    if (!load.op && !inFrame_) {
        // Outside a frame (start-up, tests) a plain load happens at once.
        if (!load.build->finish()) {
            Log::error(load.build->error());
            return LoadRequest::Failed;
        }
        swapInScene(buildIndex, path, load.build->takeRoots());
        return LoadRequest::Accepted;
    }
    loads_.push_back(std::move(load));
    return LoadRequest::Accepted;
}

void World::runSceneLoads() {
    // Loads run one after another in the order asked for. A plain load finishes in the frame
    // it was asked in; an asynchronous one takes one slice of work per frame.
    while (!loads_.empty()) {
        PendingLoad& load = loads_.front();
        // The comma expression counts a plain load as finished whatever finish() returns; failed()
        // is asked below.
        bool finished = load.op ? load.build->step() : (load.build->finish(), true);
        // Held under 1 until the load is over, so full progress means the scene has been swapped
        // in or the load has failed.
        if (load.op) load.op->progress = std::min(load.build->progress(), 0.99f);
        if (!finished) return;
        // Taken off the queue before the swap: hooks run by it may request loads, and growing
        // loads_ could leave `load` dangling.
        PendingLoad done = std::move(load);
        loads_.erase(loads_.begin());
        if (done.build->failed()) {
            Log::error(done.build->error());
            if (done.op) done.op->failed = true;
        } else {
            swapInScene(done.buildIndex, done.path, done.build->takeRoots());
        }
        if (done.op) {
            // Set after a failure too, so whoever waits is released; `failed` tells the two
            // outcomes apart.
            done.op->progress = 1.0f;
            done.op->done = true;
            return; // the next asynchronous load starts next frame
        }
    }
}

Scene& World::newScene(std::string name, int buildIndex, std::string path) {
    auto scene = std::make_unique<Scene>();
    EngineAccess::name(*scene) = std::move(name);
    EngineAccess::buildIndex(*scene) = buildIndex;
    EngineAccess::path(*scene) = std::move(path);
    scenes_.push_back(std::move(scene));
    // The reference survives later growth of scenes_, because the vector holds pointers to the
    // scenes.
    return *scenes_.back();
}

void World::swapInScene(int buildIndex, const std::string& path, std::vector<std::unique_ptr<GameObject>> roots) {
    // The new scene is active before the old ones go, so whatever their onDestroy creates
    // has a scene to live in.
    auto old = std::move(scenes_);
    scenes_.clear();
    std::string name =
        buildIndex >= 0 && buildIndex < static_cast<int>(buildList_.size()) ? buildList_[buildIndex] : path;
    Scene& scene = newScene(name, buildIndex, path);
    for (auto& s : old)
        while (!EngineAccess::roots(*s).empty()) destroyNow(*EngineAccess::roots(*s).back());
    // Set before the roots are adopted, so code run during adoption sees zero time since the level
    // load.
    clock.levelLoadTime = clock.time;
    EngineAccess::adoptRoots(std::move(roots), scene);
}

} // namespace sh
