/*
 * Each step finds the overlapping pairs afresh and compares them with the pairs of the step
 * before: those only in the old list end, those only in the new one begin. Between steps, Drop
 * turns a leaving collider's contacts into due exits, which the next Step sends first. Contacts
 * hold raw pointers, so a collider must be dropped before it is destroyed; reports share ownership
 * while they wait and are delivered.
 */
#include "platform/physics/TriggerContacts.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/EngineLog.h"
#include "platform/core/ErrorText.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

namespace quillow {

namespace {
// Receivers may switch colliders off while exits go out; later rounds report those too.
constexpr int MAX_EXIT_ROUNDS = 16;

// With the lower serial in the upper half, sorting by key sorts by the first serial, then the
// second. Serials must fit in 32 bits for keys to stay distinct.
std::uint64_t PairKey(const Collider& a, const Collider& b) {
  return (static_cast<std::uint64_t>(a.Serial()) << 32) | b.Serial();
}

}  // namespace

struct TriggerContacts::Entry {
  Collider* collider;
  shapes::Sphere sphere;
  shapes::Box box;
  bool isSphere;
};

struct TriggerContacts::SweepItem {
  shapes::Aabb bounds;
  const GameObject* object;
  std::uint32_t entry;
  bool isTrigger;
};

TriggerContacts::TriggerContacts(EngineLog& log) : log_(log) {}

// Defined here because destroying the vectors needs the full Entry and SweepItem, which the header
// only declares.
TriggerContacts::~TriggerContacts() = default;

TriggerContacts::Report TriggerContacts::MakeReport(Collider& a, Collider& b) {
  return {a.SharedFromThis(), b.SharedFromThis(), a.GetGameObject().SharedFromThis(),
          b.GetGameObject().SharedFromThis()};
}

void TriggerContacts::Drop(Collider& collider) {
  auto ends = [&](const Contact& c) { return c.a == &collider || c.b == &collider; };
  // The reports are made before the erase, since they take their colliders from the contacts.
  for (const Contact& c : contacts_)
    if (ends(c)) dueExits_.push_back(MakeReport(*c.a, *c.b));
  std::erase_if(contacts_, ends);
}

void TriggerContacts::Step(const std::vector<Collider*>& colliders) {
  // Goes before the search, so a collider switched off and on gets its old exits before it can
  // enter again.
  DeliverDueExits();
  FindOverlaps(colliders);

  // Both lists are sorted by key: walk them side by side.
  std::vector<Report> exits;
  std::vector<Contact> enters;
  // The contacts that go on are gathered in a list kept from step to step, so a step without
  // news allocates nothing.
  std::vector<Contact>& kept = kept_;
  kept.clear();
  kept.reserve(contacts_.size());
  std::size_t i = 0;
  std::size_t j = 0;
  // With old keys 3 and 7 and found keys 7 and 9, 3 becomes an exit, 7 is kept and 9 becomes an
  // enter.
  while (i < contacts_.size() || j < found_.size()) {
    if (j == found_.size() || (i < contacts_.size() && contacts_[i].key < found_[j].key)) {
      exits.push_back(MakeReport(*contacts_[i].a, *contacts_[i].b));
      ++i;
    } else if (i == contacts_.size() || found_[j].key < contacts_[i].key) {
      enters.push_back(found_[j]);
      ++j;
    } else {
      kept.push_back(contacts_[i]);
      ++i;
      ++j;
    }
  }
  // Swapped in before reports go out, so a Drop made by a receiver sees only pairs that still hold
  // and cannot queue an exit that is already being sent. The old storage passes to kept_ for the
  // next step.
  contacts_.swap(kept);
  if (exits.empty() && enters.empty()) return;

  // Made before any delivery: these reports keep the colliders in enters alive, so the scene
  // checks below can still read them after a receiver has destroyed one.
  std::vector<Report> enterReports;
  enterReports.reserve(enters.size());
  for (const Contact& c : enters) enterReports.push_back(MakeReport(*c.a, *c.b));
  for (const Report& r : exits) Deliver(r, false);
  for (std::size_t k = 0; k < enters.size(); ++k) {
    // A receiver of an earlier report may have switched one of the two off meanwhile.
    if (!enters[k].a->InPhysicsScene() || !enters[k].b->InPhysicsScene()) continue;
    // Recorded before the delivery, so if a receiver of this enter switches a collider off, Drop
    // finds the contact and queues the matching exit.
    contacts_.push_back(enters[k]);
    Deliver(enterReports[k], true);
  }
  // New contacts were appended at the end; the next step's walk needs key order again.
  std::sort(contacts_.begin(), contacts_.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });
}

void TriggerContacts::FindOverlaps(const std::vector<Collider*>& colliders) {
  found_.clear();
  entries_.clear();
  sweep_.clear();
  // Without a trigger no pair can count, so the shapes are not worked out. found_ stays empty and
  // Step then ends the contacts that remain.
  if (std::none_of(colliders.begin(), colliders.end(), [](const Collider* c) { return c->isTrigger; })) return;
  for (Collider* c : colliders) {
    Entry e{c, {}, {}, c->Shape() == ColliderShape::Sphere};
    // The entry is referred to by index, since entries_ may move its storage as it grows.
    SweepItem item{{}, &c->GetGameObject(), static_cast<std::uint32_t>(entries_.size()), c->isTrigger};
    if (e.isSphere) {
      e.sphere = static_cast<SphereCollider*>(c)->WorldSphere();
      item.bounds = shapes::BoundsOf(e.sphere);
    } else {
      // Whatever is not a sphere is cast to a box, so a further collider shape needs its own
      // branch here and in the pair tests below.
      e.box = static_cast<BoxCollider*>(c)->WorldBox();
      item.bounds = shapes::BoundsOf(e.box);
    }
    entries_.push_back(e);
    sweep_.push_back(item);
  }

  // Sort and sweep on x: only pairs whose x ranges overlap are looked at closely.
  std::sort(sweep_.begin(), sweep_.end(),
            [](const SweepItem& x, const SweepItem& y) { return x.bounds.min.x < y.bounds.min.x; });
  const std::size_t n = sweep_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const SweepItem& p = sweep_[i];
    // Later items start at the same or a greater x, so the first one starting past p's end closes
    // the search. If p spans 0 to 2, starts at 1 and 2 are looked at and a start at 3 ends the
    // loop.
    for (std::size_t j = i + 1; j < n && sweep_[j].bounds.min.x <= p.bounds.max.x; ++j) {
      const SweepItem& q = sweep_[j];
      if (!p.isTrigger && !q.isTrigger) continue;
      if (p.object == q.object) continue;
      if (!p.bounds.Overlaps(q.bounds)) continue;
      const Entry& a = entries_[p.entry];
      const Entry& b = entries_[q.entry];
      bool overlap;
      if (a.isSphere && b.isSphere) overlap = shapes::Overlap(a.sphere, b.sphere);
      else if (a.isSphere) overlap = shapes::Overlap(a.sphere, b.box);
      else if (b.isSphere) overlap = shapes::Overlap(b.sphere, a.box);
      else overlap = shapes::Overlap(a.box, b.box);
      if (!overlap) continue;
      Collider* lo = a.collider;
      Collider* hi = b.collider;
      // Sweep order changes as objects move; ordering by serial gives a pair the same key in every
      // step.
      if (hi->Serial() < lo->Serial()) std::swap(lo, hi);
      found_.push_back({PairKey(*lo, *hi), lo, hi});
    }
  }
  std::sort(found_.begin(), found_.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });
}

void TriggerContacts::DeliverDueExits() {
  for (int round = 0; round < MAX_EXIT_ROUNDS && !dueExits_.empty(); ++round) {
    std::vector<Report> due;
    // The batch is taken out first, because a receiver may cause a Drop that appends to dueExits_.
    // Exits still left after the last round wait for the next step.
    due.swap(dueExits_);
    for (const Report& r : due) Deliver(r, false);
  }
}

void TriggerContacts::Deliver(const Report& report, bool enter) {
  // The casts hold because MakeReport fills both sides from colliders.
  auto& a = static_cast<Collider&>(*report.a);
  auto& b = static_cast<Collider&>(*report.b);
  Notify(*report.objectA, b, enter);
  Notify(*report.objectB, a, enter);
}

void TriggerContacts::Notify(GameObject& object, Collider& other, bool enter) {
  // A copy: receivers may add or remove components.
  const auto components = object.Components();
  for (const auto& c : components) {
    // Checked just before each call, as an earlier receiver may have disabled or destroyed this
    // component.
    if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
    // A receiver that throws is logged and the remaining components still get their call.
    try {
      if (enter) c->OnTriggerEnter(other);
      else c->OnTriggerExit(other);
    } catch (...) {
      log_.Exception(std::string(enter ? "OnTriggerEnter" : "OnTriggerExit") + " of a component on " + object.Name() +
                     " failed: " + ErrorText(std::current_exception()));
    }
  }
}

}  // namespace quillow
