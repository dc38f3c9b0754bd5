#include "platform/core/World.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <stdexcept>
#include <thread>
#include <unordered_set>

#include "platform/core/ErrorText.h"
#include "platform/device/DataFolders.h"
#include "platform/device/PreferenceStore.h"

namespace quillow {

namespace {
thread_local World* currentWorld = nullptr;

// The worlds alive on this thread, oldest first; the current one is always among them.
std::vector<World*>& LiveWorlds() {
  thread_local std::vector<World*> worlds;
  return worlds;
}

// Removal callbacks may destroy further objects; this many rounds is far beyond any real need.
constexpr int MAX_REMOVAL_ROUNDS = 64;

std::vector<void (*)(World&)>& StartupServices() {
  static std::vector<void (*)(World&)> starters;
  return starters;
}
}  // namespace

namespace detail {
std::size_t NextServiceSlot() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1);
}
}  // namespace detail

struct World::Job {
  struct Outcome {
    std::atomic<bool> finished{false};
    std::exception_ptr error;  // written before finished is set
  };
  std::thread thread;
  std::shared_ptr<Outcome> outcome;
};

World::World(WorldConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      screen_(config_.device),
      system_(config_.device),
      folders_(std::make_unique<DataFolders>(config_.device)),
      tvMode_(config_.device.isTelevision),
      preferences_(std::make_unique<PreferenceStore>(folders_->EngineFolder("preferences") / "preferences.json",
                                                     [this](const std::string& line) { log_.Warning(line); })),
      routines_(*this) {
  LiveWorlds().push_back(this);
  currentWorld = this;
  clock_.SetFixedDeltaTime(config_.fixedDeltaTime);
  log_.SetEcho(config_.echoLog);
  for (auto start : StartupServices()) start(*this);
}

void World::AddStartupService(void (*start)(World&)) { StartupServices().push_back(start); }

World::~World() {
  World* const before = currentWorld;
  currentWorld = this;
  shuttingDown_ = true;
  // Every object goes through disable and destroy, as on leaving a scene.
  RemoveRoots(/*keepPersistent=*/false);
  objects_.clear();
  behaviours_.clear();
  try {
    Ending.Invoke();
  } catch (...) {
    log_.Exception("Ending handler failed: " + CurrentErrorText());
  }
  JoinFinishedJobs(true);
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_[*it].reset();
  // Hand back to the world that was current, or, if that was this one, to the newest still alive.
  auto& live = LiveWorlds();
  std::erase(live, this);
  const bool beforeAlive = std::find(live.begin(), live.end(), before) != live.end();
  currentWorld = beforeAlive ? before : live.empty() ? nullptr : live.back();
}

World& World::Current() {
  if (!currentWorld) throw std::logic_error("no World is running");
  return *currentWorld;
}

World* World::CurrentOrNull() { return currentWorld; }

void World::MakeCurrent() { currentWorld = this; }

void World::AddFrameHook(FramePhase phase, std::function<void()> hook) {
  hooks_[static_cast<int>(phase)].push_back(std::move(hook));
}

void World::RunHooks(FramePhase phase) {
  auto& list = hooks_[static_cast<int>(phase)];
  for (std::size_t i = 0; i < list.size(); ++i) {
    try {
      list[i]();
    } catch (...) {
      log_.Exception("Engine service failed: " + CurrentErrorText());
    }
  }
}

// ---- scenes ----

void World::RegisterScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool World::HasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

std::vector<std::string> World::SceneNames() const {
  std::vector<std::string> names;
  for (const auto& [name, builder] : scenes_) names.push_back(name);
  return names;
}

void World::LoadScene(std::string name) {
  if (!HasScene(name)) {
    log_.Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
    return;
  }
  pendingScene_ = std::move(name);
  scenePending_ = true;
}

bool World::LoadSceneNow(const std::string& name) {
  if (!HasScene(name)) {
    log_.Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
    return false;
  }
  if (shuttingDown_) return false;
  if (inFrame_ || batchDepth_ > 0 || removing_) {
    // Replacing the scene now would free the caller and whatever the frame, the build or the
    // removal is walking over: it happens at the end of this frame (or the next one) instead.
    LoadScene(name);
    return true;
  }
  MakeCurrent();
  PerformSceneLoad(name);
  return true;
}

void World::RemoveRoots(bool keepPersistent) {
  // Destroy callbacks may make new objects; those belong to what is going, so they go as well.
  for (int round = 0; round < MAX_REMOVAL_ROUNDS; ++round) {
    bool any = false;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      GameObject& o = *objects_[i];
      if (o.Parent() || o.removed_ || (keepPersistent && o.persistent_)) continue;
      any = true;
      if (!o.IsDestroyed()) Destroy(o);
    }
    if (!any) break;
    ProcessDestroys();
  }
}

void World::PerformSceneLoad(std::string name) {
  // By value: callbacks of the leaving scene and the new scene's builder may ask for the next
  // load, which overwrites the pending name this one came from.
  RemoveRoots(/*keepPersistent=*/true);
  activeScene_ = name;
  const SceneBuilder builder = scenes_.find(name)->second;
  try {
    SceneBuilding.Invoke(name);
  } catch (...) {
    log_.Exception("A handler of the loading of scene '" + name + "' failed: " + CurrentErrorText());
  }
  BeginBatch();
  try {
    builder(*this);
  } catch (...) {
    log_.Exception("Scene '" + name + "' failed to build: " + CurrentErrorText());
  }
  EndBatch();
  try {
    SceneLoaded.Invoke(name);
  } catch (...) {
    log_.Exception("A handler of the loading of scene '" + name + "' failed: " + CurrentErrorText());
  }
}

// ---- objects ----

GameObject& World::CreateObject(std::string name, Transform* parent) {
  auto object = std::make_shared<GameObject>(*this, std::move(name));
  GameObject& ref = *object;
  ref.sceneName_ = activeScene_;
  objects_.push_back(std::move(object));
  if (parent) {
    ref.GetTransform().parent_ = parent;
    parent->children_.push_back(&ref.GetTransform());
    ref.activeInHierarchy_ = parent->GetGameObject().ActiveInHierarchy();
  }
  return ref;
}

void World::RegisterTemplate(Template objectTemplate) {
  std::string name = objectTemplate.name;
  templates_[std::move(name)] = std::move(objectTemplate);
}

const Template* World::FindTemplate(std::string_view name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : &it->second;
}

GameObject& World::Instantiate(const Template& objectTemplate, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
  BeginBatch();
  GameObject* root = nullptr;
  try {
    if (objectTemplate.build) root = &objectTemplate.build(*this);
  } catch (...) {
    log_.Exception("Template '" + objectTemplate.name + "' failed to build: " + CurrentErrorText());
  }
  if (!root) root = &CreateObject(objectTemplate.name.empty() ? "New Object" : objectTemplate.name);
  if (parent) root->GetTransform().SetParent(parent, false);
  root->GetTransform().SetPosition(position);
  root->GetTransform().SetRotation(rotation);
  EndBatch();
  return *root;
}

GameObject* World::Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
  const Template* t = FindTemplate(templateName);
  if (!t) {
    log_.Error("No template named '" + std::string(templateName) + "'");
    return nullptr;
  }
  return &Instantiate(*t, position, rotation, parent);
}

void World::Destroy(GameObject& object, float delaySeconds) {
  if (object.IsDestroyed()) return;
  if (delaySeconds > 0) {
    delayedDestroy_.emplace_back(clock_.Time() + delaySeconds, Ref<GameObject>(object));
    return;
  }
  object.destroyRequested_ = true;
  pendingDestroy_.push_back(&object);
  removalsDue_ = true;
}

void World::Destroy(Component& component) {
  if (component.IsDestroyed()) return;
  component.destroyRequested_ = true;
  pendingComponentDestroy_.push_back(&component);
  removalsDue_ = true;
}

void World::DontDestroyOnLoad(GameObject& object) {
  GameObject& root = object.GetTransform().Root().GetGameObject();
  root.persistent_ = true;
}

GameObject* World::FindImpl(std::string_view name, bool includeInactive) const {
  const auto slash = name.find('/');
  const std::string_view head = name.substr(0, slash);
  for (const auto& o : objects_) {
    if (o->removed_ || (!includeInactive && !o->ActiveInHierarchy())) continue;
    if (slash != std::string_view::npos && o->Parent()) continue;  // a path starts at a root
    if (o->Name() != head) continue;
    if (slash == std::string_view::npos) return o.get();
    if (Transform* t = o->GetTransform().Find(name.substr(slash + 1))) {
      if (includeInactive || t->GetGameObject().ActiveInHierarchy()) return &t->GetGameObject();
    }
  }
  return nullptr;
}

GameObject* World::Find(std::string_view name) const { return FindImpl(name, false); }

GameObject* World::FindIncludingInactive(std::string_view name) const { return FindImpl(name, true); }

// ---- lifecycle ----

template <class F>
void World::Guarded(Component& component, const char* what, F&& call) {
  try {
    call();
  } catch (...) {
    log_.Exception(std::string(what) + " of a component on " + component.Name() + " failed: " + CurrentErrorText());
  }
}

void World::OnComponentAttached(GameObject& object, Component& component) {
  if (component.IsBehaviour()) behaviours_.push_back(&component);
  if (batchDepth_ > 0) {
    batchComponents_.push_back(&component);
    return;
  }
  if (object.ActiveInHierarchy()) Wake(component);
}

void World::Wake(Component& component) {
  if (component.awakened_ || component.IsDestroyed()) return;
  component.awakened_ = true;
  component.awakening_ = true;
  Guarded(component, "Awake", [&] { component.Awake(); });
  component.awakening_ = false;
  if (component.enabled_ && component.GetGameObject().ActiveInHierarchy() && !component.IsDestroyed())
    ActivateComponent(component);
  else component.StopAllCoroutines();  // started from Awake for an enabling that did not come
}

void World::BeginBatch() { ++batchDepth_; }

void World::EndBatch() {
  if (--batchDepth_ > 0) return;
  // Waking may create further components outside the batch; those wake at once.
  std::vector<Component*> batch;
  batch.swap(batchComponents_);
  for (Component* c : batch) {
    if (c->IsDestroyed() || !c->GetGameObject().ActiveInHierarchy()) continue;
    if (!c->awakened_) Wake(*c);
    else if (c->enabled_) ActivateComponent(*c);
  }
}

void World::ActivateComponent(Component& component) {
  if (component.activeAndEnabled_) return;
  component.activeAndEnabled_ = true;
  Guarded(component, "OnEnable", [&] { component.OnEnable(); });
  QueueStart(component);
}

void World::DeactivateComponent(Component& component) {
  if (!component.activeAndEnabled_) return;
  component.activeAndEnabled_ = false;
  component.StopAllCoroutines();
  Guarded(component, "OnDisable", [&] { component.OnDisable(); });
}

void World::QueueStart(Component& component) {
  if (component.started_ || component.startQueued_) return;
  component.startQueued_ = true;
  pendingStart_.push_back(&component);
}

void World::SetComponentEnabled(Component& component, bool enabled) {
  component.enabled_ = enabled;
  if (!component.awakened_) return;  // takes effect when the object first becomes active
  if (enabled && component.GetGameObject().ActiveInHierarchy()) ActivateComponent(component);
  else if (!enabled) DeactivateComponent(component);
}

void World::RefreshActivation(GameObject& root) {
  // Recompute active-in-hierarchy for the subtree, parent first, and call the game for each
  // component whose state changed. Inside a batch only the flags change; waking comes later.
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    const GameObject* parent = o->Parent();
    const bool active = o->activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (active != o->activeInHierarchy_) {
      o->activeInHierarchy_ = active;
      if (batchDepth_ > 0 && active) {
        // Shown during a build: components that were awake already are enabled with the rest
        // of the build's components when it ends.
        for (const auto& c : o->components_)
          if (c->awakened_) batchComponents_.push_back(c.get());
      } else {
        const auto components = o->components_;
        for (const auto& c : components) {
          // A callback turned the object around again (SetActive from OnEnable or OnDisable):
          // that inner change has already brought every component to the newest state.
          if (o->activeInHierarchy_ != active) break;
          if (c->IsDestroyed()) continue;
          if (active) {
            if (!c->awakened_) Wake(*c);
            else if (c->enabled_) ActivateComponent(*c);
          } else {
            DeactivateComponent(*c);
          }
        }
      }
    }
    const auto& children = o->GetTransform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->GetGameObject());
  }
}

void World::RunStarts() {
  if (pendingStart_.empty()) return;
  std::vector<Component*> due;
  due.swap(pendingStart_);
  for (Component* c : due) {
    c->startQueued_ = false;
    if (c->started_ || c->IsDestroyed()) continue;
    if (!c->activeAndEnabled_) continue;  // queued again when it is enabled
    c->started_ = true;
    Guarded(*c, "Start", [&] { c->Start(); });
  }
}

void World::ProcessDestroys() {
  removing_ = true;
  for (int round = 0; round < MAX_REMOVAL_ROUNDS && (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty());
       ++round) {
    std::vector<Component*> components;
    components.swap(pendingComponentDestroy_);
    for (Component* c : components) {
      if (c->removed_) continue;
      DeactivateComponent(*c);
      if (c->awakened_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
      c->StopAllCoroutines();
      c->removed_ = true;
    }
    std::vector<GameObject*> objects;
    objects.swap(pendingDestroy_);
    for (GameObject* o : objects)
      if (!o->removed_) RemoveObject(*o);
    // Nothing is freed before the end, so a callback can still reach an object that went in an
    // earlier round and hang something under it; that goes as well.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      GameObject& o = *objects_[i];
      if (!o.removed_ && o.Parent() && o.Parent()->removed_) Destroy(o);
    }
  }
  // Past the last round, an object left under a removed one must at least let go of it.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject& o = *objects_[i];
    if (o.removed_ || !o.Parent() || !o.Parent()->removed_) continue;
    o.GetTransform().DetachFromParent();
    RefreshActivation(o);
  }
  // Drop what was removed: behaviours first (raw pointers), then the owning lists.
  std::erase_if(behaviours_, [](Component* c) { return c->removed_; });
  std::erase_if(pendingStart_, [](Component* c) { return c->removed_; });
  std::erase_if(pendingComponentDestroy_, [](Component* c) { return c->removed_; });
  std::erase_if(pendingDestroy_, [](GameObject* o) { return o->removed_; });
  for (auto& o : objects_)
    if (!o->removed_) std::erase_if(o->components_, [](const std::shared_ptr<Component>& c) { return c->removed_; });
  std::erase_if(objects_, [](const std::shared_ptr<GameObject>& o) { return o->removed_; });
  removalsDue_ = !pendingDestroy_.empty() || !pendingComponentDestroy_.empty();
  removing_ = false;
}

void World::RemoveObject(GameObject& root) {
  // The whole subtree, parent first: disable callbacks, then destroy callbacks. Those callbacks
  // may hang new objects or components on a dying object, or move objects into or out of the
  // subtree; so this goes round until nothing new turns up, and in the end everything that is
  // under a dying object, or already went through its callbacks, is removed and let go of by its
  // parent. Nothing may keep a parent or a component that is about to be freed.
  std::unordered_set<GameObject*> seen;
  std::vector<GameObject*> doomed;
  auto gather = [&] {
    bool grew = false;
    std::vector<GameObject*> stack{&root};
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      if (seen.insert(o).second) {
        doomed.push_back(o);
        o->destroyRequested_ = true;
        grew = true;
      }
      const auto& children = o->GetTransform().Children();
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->GetGameObject());
    }
    return grew;
  };
  auto liveComponents = [&] {
    std::vector<std::shared_ptr<Component>> list;
    for (GameObject* o : doomed)
      for (const auto& c : o->components_)
        if (!c->removed_) list.push_back(c);
    return list;
  };
  for (int round = 0; round < MAX_REMOVAL_ROUNDS; ++round) {
    const bool grew = gather();
    const auto components = liveComponents();
    if (!grew && components.empty()) break;
    for (const auto& c : components) DeactivateComponent(*c);
    for (const auto& c : components) {
      if (c->removed_) continue;
      if (c->awakened_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
      c->StopAllCoroutines();
      c->removed_ = true;
    }
  }
  // Past the last round whatever is left goes without further callbacks.
  gather();
  for (const auto& c : liveComponents()) {
    c->activeAndEnabled_ = false;
    c->StopAllCoroutines();
    c->removed_ = true;
  }
  for (GameObject* o : doomed) {
    Transform* parent = o->GetTransform().Parent();
    if (parent && !seen.count(&parent->GetGameObject())) o->GetTransform().DetachFromParent();
  }
  for (GameObject* o : doomed) {
    o->removed_ = true;
    o->activeInHierarchy_ = false;
  }
}

// ---- the frame ----

void World::Step(float frameSeconds, double realSeconds) {
  MakeCurrent();
  inFrame_ = true;
  // 1. input
  RunHooks(FramePhase::Input);
  // 2. time
  const int fixedSteps = clock_.BeginFrame(frameSeconds, realSeconds < 0 ? frameSeconds : realSeconds);
  // 3. fixed steps
  for (int step = 0; step < fixedSteps; ++step) {
    clock_.BeginFixedStep();
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = behaviours_[i];
      if (c->activeAndEnabled_ && c->started_) Guarded(*c, "FixedUpdate", [&] { c->FixedUpdate(); });
    }
    RunHooks(FramePhase::FixedStep);
    clock_.EndFixedStep();
  }
  // 4. start
  RunStarts();
  RunHooks(FramePhase::BeforeUpdate);
  // 5. update, in creation order
  {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = behaviours_[i];
      if (c->activeAndEnabled_ && c->started_) Guarded(*c, "Update", [&] { c->Update(); });
    }
  }
  RunHooks(FramePhase::AfterUpdate);
  // 6. routines
  routines_.ResumeFrame();
  // 7. tweens
  RunHooks(FramePhase::Tweens);
  // 8. late update
  {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = behaviours_[i];
      if (c->activeAndEnabled_ && c->started_) Guarded(*c, "LateUpdate", [&] { c->LateUpdate(); });
    }
  }
  RunHooks(FramePhase::AfterLateUpdate);
  // 9. immediate-mode GUI, then the compositor
  RunHooks(FramePhase::Gui);
  RunHooks(FramePhase::Render);
  // 10. end of frame
  routines_.ResumeEndOfFrame();
  // 11. removals, then a requested scene load
  if (!delayedDestroy_.empty()) {
    const double now = clock_.Time();
    for (auto& [when, ref] : delayedDestroy_)
      if (when <= now + 1e-6)
        if (GameObject* o = ref.Get()) Destroy(*o);
    std::erase_if(delayedDestroy_, [now](const auto& entry) { return entry.first <= now + 1e-6 || !entry.second; });
  }
  if (removalsDue_) ProcessDestroys();
  if (scenePending_) {
    scenePending_ = false;
    PerformSceneLoad(std::exchange(pendingScene_, {}));
  }
  RunHooks(FramePhase::FrameEnd);
  JoinFinishedJobs(config_.settleBackgroundJobsEachFrame);
  inFrame_ = false;
}

// ---- background jobs ----

void World::RunInBackground(std::function<void()> job) {
#ifdef __EMSCRIPTEN__
  // The browser build has no threads: the job runs here and now, its failure logged as a
  // joined job's would be.
  try {
    job();
  } catch (...) {
    log_.Exception("Background job failed: " + ErrorText(std::current_exception()));
  }
  return;
#endif
  auto outcome = std::make_shared<Job::Outcome>();
  std::thread thread([job = std::move(job), outcome] {
    // An escaping exception would end the program; it is reported on the main thread instead.
    try {
      job();
    } catch (...) {
      outcome->error = std::current_exception();
    }
    outcome->finished.store(true, std::memory_order_release);
  });
  jobs_.push_back({std::move(thread), std::move(outcome)});
}

void World::JoinFinishedJobs(bool all) {
  for (auto& job : jobs_) {
    if (!job.thread.joinable() || !(all || job.outcome->finished.load(std::memory_order_acquire))) continue;
    job.thread.join();
    if (job.outcome->error) log_.Exception("Background job failed: " + ErrorText(job.outcome->error));
  }
  std::erase_if(jobs_, [](const Job& job) { return !job.thread.joinable(); });
}

}  // namespace quillow
