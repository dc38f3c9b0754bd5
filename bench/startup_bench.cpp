// Start-up of the program: `quillow scenes` from exec to exit, as a shell runs it, beside a bare
// `true` started the same way in the same run (what starting any process costs here). Goal:
// under 5 ms. Most of it is the dynamic loader: every library linked in is mapped and bound at
// every start, which is why SDL2 and ICU are opened only when a window or a date is wanted.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

void Run(benchmark::State& state, std::vector<std::string> command) {
  std::vector<char*> argv;
  for (std::string& part : command) argv.push_back(part.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("could not start the program");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program failed");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}

void BM_QuillowScenes(benchmark::State& state) { Run(state, {QUILLOW_BINARY, "scenes"}); }
BENCHMARK(BM_QuillowScenes)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The anchor: a process that does nothing.
void BM_BareProcess(benchmark::State& state) { Run(state, {"/bin/true"}); }
BENCHMARK(BM_BareProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
