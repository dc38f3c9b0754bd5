#pragma once
// The background writer of saves: one worker writes what it is handed, one piece after another in
// the order asked, so a save's flushes to disk (fsync of the file, rename, fsync of the folder)
// stay off the frame and no two writers ever work on one file. What follows a write (the
// save-finished event and all it brings) runs on the main thread: at the start of the next frame
// (waiting there for what is left of the write), or at once when a caller settles the writer (a
// load or a save list must see every save asked).
// The world's end joins the worker, so a quit or a crash of the game's code leaves whole files.
#include <exception>
#include <functional>
#include <memory>

namespace quillow {

class World;

class SaveWriter {
 public:
  explicit SaveWriter(World& world);
  // Waits for the worker; what it wrote is on disk, the reports are dropped.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  // write runs on the worker after everything queued before it; then finish runs on the main
  // thread with what write threw (null when it went through).
  void Queue(std::function<void()> write, std::function<void(std::exception_ptr)> finish);
  // Waits for the worker, then runs the finishes not yet run, in order.
  void Settle();
  // Whether something queued has not been finished yet.
  bool Busy() const;

 private:
  struct Queued;  // the pieces handed to the worker and what it made of them

  void Wait();
  void Report();

  World& world_;
  std::shared_ptr<Queued> queued_;
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);  // the frame hook's check
};

}  // namespace quillow
