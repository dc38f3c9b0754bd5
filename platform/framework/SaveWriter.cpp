#include "platform/framework/SaveWriter.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

#include "platform/core/FramePhase.h"
#include "platform/core/World.h"

namespace quillow {

struct SaveWriter::Queued {
  struct Piece {
    std::function<void()> write;
    std::function<void(std::exception_ptr)> finish;
    std::exception_ptr error;
  };

  // Runs on the worker: writes the waiting pieces one after another until none is left.
  void WriteAll() {
    for (;;) {
      Piece piece;
      {
        std::lock_guard lock(mutex);
        if (waiting.empty()) {
          writerRunning = false;
          done.notify_all();
          return;
        }
        piece = std::move(waiting.front());
        waiting.pop_front();
      }
      try {
        piece.write();
      } catch (...) {
        piece.error = std::current_exception();
      }
      piece.write = nullptr;
      std::lock_guard lock(mutex);
      written.push_back(std::move(piece));
    }
  }

  mutable std::mutex mutex;
  std::condition_variable done;
  std::deque<Piece> waiting;  // asked, not yet written
  std::deque<Piece> written;  // written (or failed), not yet finished
  bool writerRunning = false;
  bool reporting = false;  // main thread only
};

SaveWriter::SaveWriter(World& world) : world_(world), queued_(std::make_shared<Queued>()) {
  // What was asked in a frame is finished at the start of the next one: by then the worker has
  // had the rest of that frame (and a window's wait for the screen) for its flushes, and a write
  // not done yet is waited for, so the report always comes in that frame.
  world_.AddFrameHook(FramePhase::Input, [this, alive = std::weak_ptr<const bool>(alive_)] {
    if (!alive.expired() && Busy()) Settle();
  });
}

SaveWriter::~SaveWriter() { Wait(); }

void SaveWriter::Queue(std::function<void()> write, std::function<void(std::exception_ptr)> finish) {
  {
    std::lock_guard lock(queued_->mutex);
    queued_->waiting.push_back({std::move(write), std::move(finish), nullptr});
    if (queued_->writerRunning) return;  // the running worker takes it after the ones before
    queued_->writerRunning = true;
  }
  world_.RunInBackground([queued = queued_] { queued->WriteAll(); });
}

bool SaveWriter::Busy() const {
  std::lock_guard lock(queued_->mutex);
  return queued_->writerRunning || !queued_->waiting.empty() || !queued_->written.empty();
}

void SaveWriter::Wait() {
  std::unique_lock lock(queued_->mutex);
  queued_->done.wait(lock, [this] { return !queued_->writerRunning; });
}

void SaveWriter::Report() {
  // A finish's own calls (the save list) must not finish the next save before this one.
  if (queued_->reporting) return;
  queued_->reporting = true;
  for (;;) {
    Queued::Piece piece;
    {
      std::lock_guard lock(queued_->mutex);
      if (queued_->written.empty()) break;
      piece = std::move(queued_->written.front());
      queued_->written.pop_front();
    }
    try {
      if (piece.finish) piece.finish(piece.error);
    } catch (...) {
      queued_->reporting = false;
      throw;
    }
  }
  queued_->reporting = false;
}

void SaveWriter::Settle() {
  Wait();
  Report();
}

}  // namespace quillow
