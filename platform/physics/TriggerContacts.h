#pragma once
// Trigger contacts between the colliders of the physics scene, found once per fixed step.
//
// A pair is in contact while the two shapes overlap, at least one of them is a trigger and they
// sit on different objects. When a contact begins, every active, enabled component of each of
// the two objects gets OnTriggerEnter(the other collider); when it ends, OnTriggerExit. Reports
// go out exits first, then enters, each in the order of the pair's collider serials, lower
// serial's object first.
//
// A collider that leaves the scene (switched off, its object deactivated or destroyed) ends its
// contacts at once, and the exits are reported at the next fixed step to whoever can still
// receive them. So every enter is matched by one exit, and a collider switched off and on again,
// even within one frame, is reported entering the colliders it still overlaps.
#include <cstdint>
#include <memory>
#include <vector>

namespace quillow {

class Collider;
class Component;
class EngineLog;
class GameObject;

class TriggerContacts {
 public:
  explicit TriggerContacts(EngineLog& log);
  TriggerContacts(const TriggerContacts&) = delete;
  TriggerContacts& operator=(const TriggerContacts&) = delete;
  ~TriggerContacts();

  // Ends every contact of a collider that leaves the scene.
  void Drop(Collider& collider);
  // One fixed step over the colliders now in the scene.
  void Step(const std::vector<Collider*>& colliders);

  std::size_t Count() const { return contacts_.size(); }

 private:
  struct Contact {
    std::uint64_t key;
    Collider* a;  // the lower serial
    Collider* b;
  };
  // A report about to go out; it keeps both sides alive even if a receiver destroys them.
  struct Report {
    std::shared_ptr<Component> a, b;
    std::shared_ptr<GameObject> objectA, objectB;
  };

  struct Entry;      // one collider's world shape for the step
  struct SweepItem;  // its bounds, kept small for the sweep

  static Report MakeReport(Collider& a, Collider& b);
  void FindOverlaps(const std::vector<Collider*>& colliders);
  void DeliverDueExits();
  void Deliver(const Report& report, bool enter);
  void Notify(GameObject& object, Collider& other, bool enter);

  EngineLog& log_;
  std::vector<Contact> contacts_;  // sorted by key between steps
  std::vector<Contact> found_;
  std::vector<Contact> kept_;
  std::vector<Entry> entries_;
  std::vector<SweepItem> sweep_;
  std::vector<Report> dueExits_;
};

}  // namespace quillow
