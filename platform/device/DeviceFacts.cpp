/*
 * Gathers a description of the machine from Linux system files, uname and the account database.
 * The helpers turn an unreadable file or a missing field into an empty string, and ReadFromMachine
 * turns a text that is still empty at the end into "Unknown". The sources are read one by one, so
 * a failing one leaves the others' facts intact.
 */
#include "platform/device/DeviceFacts.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace quillow {

namespace {

std::string Trim(std::string s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

std::string FirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) return "";
  return Trim(line);
}

// The value of "key<sep>value" on the first line that starts with key.
std::string FieldOf(const char* path, const std::string& key, char separator) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) != 0) continue;
    const auto at = line.find(separator, key.size());
    if (at == std::string::npos) continue;
    // A longer key may begin with the wanted one, so the whole trimmed text before the separator
    // has to match; trimming also drops padding such as the tab in "model name\t: X".
    if (Trim(line.substr(0, at)) != key) continue;
    std::string value = Trim(line.substr(at + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return value;
  }
  return "";
}

std::string OrUnknown(std::string s) { return s.empty() ? "Unknown" : s; }

}  // namespace

DeviceFacts DeviceFacts::ReadFromMachine() {
  DeviceFacts facts;
  std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
  std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
  // Trim drops the space left over when vendor or product is empty; with both empty nothing
  // remains.
  facts.deviceModel = OrUnknown(Trim(vendor + " " + product));

  std::string os = FieldOf("/etc/os-release", "PRETTY_NAME", '=');
  utsname uts{};
  if (uname(&uts) == 0) os = Trim(os + " (" + uts.sysname + " " + uts.release + " " + uts.machine + ")");
  facts.operatingSystem = OrUnknown(os);

  std::string cpu = FieldOf("/proc/cpuinfo", "model name", ':');
  if (cpu.empty() && uname(&uts) == 0) cpu = uts.machine;
  facts.processorType = OrUnknown(cpu);

  facts.graphicsDeviceName = "Quillow software compositor";
  facts.graphicsDeviceVersion = "Software RGBA8 1.0";
  facts.graphicsMemorySize = 0;

  const std::string memKb = FieldOf("/proc/meminfo", "MemTotal", ':');
  // strtoll stops at the unit: "16384 kB" gives 16384, and 16384 / 1024 is 16 MB; an empty string
  // gives 0.
  facts.systemMemorySize = static_cast<int>(std::strtoll(memKb.c_str(), nullptr, 10) / 1024);

  std::string user;
  // getpwuid answers null for a user id without an account entry; USER is tried then.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name) user = pw->pw_name;
  if (user.empty())
    if (const char* env = std::getenv("USER")) user = env;
  facts.userName = OrUnknown(user);
  return facts;
}

}  // namespace quillow
