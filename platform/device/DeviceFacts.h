#pragma once
// What a bug report says about the machine: model, operating system, processor, graphics device
// and memory, and the user's name. Read from the machine once per run (SystemInfo::Facts()).
#include <string>

namespace quillow {

struct DeviceFacts {
  std::string deviceModel;
  std::string operatingSystem;
  std::string processorType;
  std::string graphicsDeviceName;
  std::string graphicsDeviceVersion;
  int graphicsMemorySize = 0;  // MB
  int systemMemorySize = 0;    // MB
  std::string userName;

  // Linux: the DMI product name, os-release with the kernel, /proc/cpuinfo, /proc/meminfo and
  // the account's name. The frames are drawn by the engine's own software compositor, which
  // draws into the system memory: it is the graphics device, with no memory of its own.
  // Anything that cannot be read is "Unknown" (0 for the memory).
  static DeviceFacts ReadFromMachine();
};

}  // namespace quillow
