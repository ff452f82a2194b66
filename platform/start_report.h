#pragma once
// How far a started program got, in its own words: the parent hands the child one end of a private
// socket pair, named to it by the environment (descriptor 3, VELTRISK_START_REPORT=3), and the
// child sends one byte per stage it reaches. The parent waits, bounded, for the stage it needs, and
// learns otherwise how the child ended, or that it stayed silent. Nothing else can write on the
// pair, and a child that ends, however it ends, closes its end.
//
//   platform::ReportingChild child = platform::StartReportingProcess(build, "-d " + installed);
//   platform::StartWait wait = platform::WaitForStartStage(child, platform::StartStage::kRunning, 10s);
//   …
//   platform::TakeStartReport();                                  // in the child, first thing
//   platform::ReportStartStage(platform::StartStage::kRunning);   // in the child, later

#include <chrono>
#include <string>
#include <string_view>

#include "platform/process.h"

namespace platform {

enum class StartStage : char {
  kRunning = 'r',      // past the loader, its libraries and the toolkit's start
  kFirstWindow = 'w',  // its first window is on screen; nothing is reported after it
};

struct ReportingChild {
  ProcessId process = 0;  // 0 when the start failed
  int report = -1;        // the parent's end, close-on-exec
};

// Starts `program` as StartProcess does, with the report's other end as the child's descriptor 3.
// The child is not reaped until WaitForStartStage has its answer.
ReportingChild StartReportingProcess(const std::string& program, std::string_view commandLine);

struct StartWait {
  enum class Outcome {
    kReached,  // the child reported the stage; it runs on, reaped when it ends
    kEnded,    // it ended before: `waitStatus` says how
    kSilent,   // neither within the bound: it has been killed
  };
  Outcome outcome = Outcome::kSilent;
  int waitStatus = 0;
};

// Waits at most `bound` for `child` to report `stage` (earlier stages pass unnoticed). The report
// is closed and the child let go or reaped, whatever the outcome.
StartWait WaitForStartStage(ReportingChild& child, StartStage stage, std::chrono::milliseconds bound);

// "exit status 127", "signal 11": how a child ended, for a log line.
std::string DescribeProcessEnd(int waitStatus);

// In the child: takes the report the environment names, if any, and takes the name out of the
// environment, so no program this one starts inherits it. Call before any thread starts.
void TakeStartReport();

// Sends `stage` on the report taken, if any; the last stage closes it. Never blocks and never
// fails the caller: a parent that has gone is not waiting any more.
void ReportStartStage(StartStage stage);

}  // namespace platform
