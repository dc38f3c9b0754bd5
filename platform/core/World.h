#pragma once
// One run of the game. The world owns the scenes and their objects, the clock, the log, the random
// source, the device facts, the engine services and every piece of state the game keeps once per
// run. A new World is a fresh run. The host calls Step once per frame; the world calls the game.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/EngineLog.h"
#include "platform/core/Event.h"
#include "platform/core/FramePhase.h"
#include "platform/core/GameClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/RandomSource.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Template.h"
#include "platform/device/DeviceConfig.h"
#include "platform/device/ScreenInfo.h"
#include "platform/device/SystemInfo.h"
#include "platform/device/TvModeBridge.h"

namespace quillow {

class DataFolders;
class PreferenceStore;

struct WorldConfig {
  std::uint64_t seed = 1;
  float fixedDeltaTime = 0.02f;
  bool echoLog = false;
  // Headless program runs (autoplay, replay): each frame ends by waiting for the background jobs
  // started so far, so their results reach the game in the same frame on every run and a replay
  // gives the digest of the run it was recorded from. Interactive play and tests leave it off: a
  // slow reply must not hold the frame.
  bool settleBackgroundJobsEachFrame = false;
  DeviceConfig device;
};

namespace detail {
std::size_t NextServiceSlot();
template <class T>
std::size_t ServiceSlot() {
  static const std::size_t slot = NextServiceSlot();
  return slot;
}
}  // namespace detail

class World {
 public:
  using SceneBuilder = std::function<void(World&)>;

  explicit World(WorldConfig config = {});
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // The world whose frame or callbacks are running now (the newest one alive otherwise). Static
  // game queries reach their run through it.
  static World& Current();
  static World* CurrentOrNull();
  // Makes this the current world (hosts call it when several worlds live side by side).
  void MakeCurrent();

  const WorldConfig& Config() const { return config_; }
  GameClock& Clock() { return clock_; }
  EngineLog& Log() { return log_; }
  RandomSource& Random() { return random_; }
  RoutineScheduler& Routines() { return routines_; }
  ScreenInfo& Screen() { return screen_; }
  SystemInfo& System() { return system_; }
  // Include platform/device/DataFolders.h and PreferenceStore.h where these are used.
  DataFolders& Folders() { return *folders_; }
  PreferenceStore& Preferences() { return *preferences_; }
  TvModeBridge& TvMode() { return tvMode_; }

  // A per-run service or piece of static game state, made on first use (from World& if it takes
  // one) and destroyed with the world, after the scene objects.
  template <class T>
  T& Get();
  template <class T>
  T* TryGet() const;

  // Engine services hook into the frame at fixed points; hooks run in the order they were added.
  void AddFrameHook(FramePhase phase, std::function<void()> hook);
  // An engine service that every run starts with, made when the world is made (the immediate-mode
  // GUI has to be there to call OnGUI before anything asks for it). Call at static initialisation.
  static void AddStartupService(void (*start)(World&));

  // Scenes.
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  std::vector<std::string> SceneNames() const;
  // Replaces the scene at the end of the current frame.
  void LoadScene(std::string name);
  // Replaces the scene at once; for hosts and tests, outside a frame. Asked for during a frame, a
  // build or a removal it waits for the end of the frame, as LoadScene. False for an unknown name.
  bool LoadSceneNow(const std::string& name);
  const std::string& ActiveSceneName() const { return activeScene_; }
  // Raised when the scene left has gone and the new one is about to be built (a recording takes
  // the run's state here, where a fresh run would start the scene).
  Event<const std::string&> SceneBuilding;
  // Raised after a scene's objects have been created, before their first start.
  Event<const std::string&> SceneLoaded;
  // Raised as the run ends, once the scene objects are gone and before the background jobs still
  // running are waited for, so services can cut their work short.
  Event<> Ending;

  // Objects.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  void RegisterTemplate(Template objectTemplate);
  const Template* FindTemplate(std::string_view name) const;
  // Creates a copy of the template with its root at a world position and rotation, under parent.
  GameObject& Instantiate(const Template& objectTemplate, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
  GameObject* Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
  // Destroy is carried out at the end of the frame (or once the delay in game seconds is over).
  void Destroy(GameObject& object, float delaySeconds = 0);
  void Destroy(Component& component);
  void DontDestroyOnLoad(GameObject& object);

  // The first active object with this name, or a path "Parent/Child".
  GameObject* Find(std::string_view name) const;
  GameObject* FindIncludingInactive(std::string_view name) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // Calls visit(T*) for what FindObjectsOfType lists, in the same order, until visit returns
  // false; for the per-frame lookups that must not allocate.
  template <class T, class F>
  void VisitObjectsOfType(F&& visit, bool includeInactive = false) const;
  const std::vector<std::shared_ptr<GameObject>>& Objects() const { return objects_; }
  // Every behaviour in creation order (those destroyed this frame included until its end).
  const std::vector<Component*>& Behaviours() const { return behaviours_; }

  // One frame: see the frame order in the engine's README.
  void Step(float frameSeconds, double realSeconds = -1);
  bool InFrame() const { return inFrame_; }

  // Runs a job on a worker thread; jobs still running are waited for when the world ends. A job
  // that throws is logged on the main thread once it has been joined.
  void RunInBackground(std::function<void()> job);

  // Builds objects without callbacks; when the outermost batch ends, every component created in
  // it is woken (created, then enabled) in creation order. Scene loads and templates use it.
  void BeginBatch();
  void EndBatch();

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  template <class T>
  T& CreateService(std::size_t slot);
  void OnComponentAttached(GameObject& object, Component& component);
  void Wake(Component& component);
  void SetComponentEnabled(Component& component, bool enabled);
  void RefreshActivation(GameObject& root);
  void ActivateComponent(Component& component);
  void DeactivateComponent(Component& component);
  void QueueStart(Component& component);
  void RunStarts();
  void ProcessDestroys();
  void RemoveObject(GameObject& object);
  void RemoveRoots(bool keepPersistent);
  void PerformSceneLoad(std::string name);
  void RunHooks(FramePhase phase);
  void JoinFinishedJobs(bool all);
  template <class F>
  void Guarded(Component& component, const char* what, F&& call);
  GameObject* FindImpl(std::string_view name, bool includeInactive) const;

  WorldConfig config_;
  GameClock clock_;
  EngineLog log_;
  RandomSource random_;
  ScreenInfo screen_;
  SystemInfo system_;
  std::unique_ptr<DataFolders> folders_;
  TvModeBridge tvMode_;
  std::unique_ptr<PreferenceStore> preferences_;
  RoutineScheduler routines_;

  std::vector<std::shared_ptr<void>> services_;
  std::vector<std::size_t> serviceOrder_;
  std::vector<std::function<void()>> hooks_[static_cast<int>(FramePhase::Count)];

  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::map<std::string, Template, std::less<>> templates_;
  std::string activeScene_;
  std::string pendingScene_;
  bool scenePending_ = false;

  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<Component*> behaviours_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> batchComponents_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  std::vector<std::pair<double, Ref<GameObject>>> delayedDestroy_;
  int batchDepth_ = 0;
  bool inFrame_ = false;
  bool shuttingDown_ = false;
  bool removalsDue_ = false;
  bool removing_ = false;

  struct Job;  // a background job's thread and outcome
  std::vector<Job> jobs_;
};

template <class T>
T& World::Get() {
  const std::size_t slot = detail::ServiceSlot<T>();
  if (slot < services_.size() && services_[slot]) return *static_cast<T*>(services_[slot].get());
  return CreateService<T>(slot);
}

template <class T>
T* World::TryGet() const {
  const std::size_t slot = detail::ServiceSlot<T>();
  if (slot < services_.size() && services_[slot]) return static_cast<T*>(services_[slot].get());
  return nullptr;
}

template <class T>
T& World::CreateService(std::size_t slot) {
  std::shared_ptr<T> service;
  if constexpr (std::is_constructible_v<T, World&>) service = std::make_shared<T>(*this);
  else service = std::make_shared<T>();
  if (services_.size() <= slot) services_.resize(slot + 1);
  T& ref = *service;
  services_[slot] = std::move(service);
  serviceOrder_.push_back(slot);
  return ref;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (const auto& o : objects_) {
    if (o->removed_ || (!includeInactive && !o->ActiveInHierarchy())) continue;
    if (T* c = o->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T, class F>
void World::VisitObjectsOfType(F&& visit, bool includeInactive) const {
  for (const auto& o : objects_) {
    if (o->removed_ || (!includeInactive && !o->ActiveInHierarchy())) continue;
    for (const auto& c : o->Components())
      if (!c->removed_)
        if (T* t = detail::ComponentAs<T>(c.get()))
          if (!visit(t)) return;
  }
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  VisitObjectsOfType<T>(
      [&out](T* c) {
        out.push_back(c);
        return true;
      },
      includeInactive);
  return out;
}

}  // namespace quillow
