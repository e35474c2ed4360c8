/*
 * Surrounds each network test with its own storage directory and a server that answers from a
 * table of scripts. A request reaches replyTo, which finds its script in replies_ under mutex_,
 * the table that answer fills. Held answers wait at the server until deliverAnswers opens the gate
 * and pumps the main-thread queue until nothing is in flight.
 */
#include "service_fixture.h"

#include <unistd.h>

#include "network/Settings.h"
#include "runtime/loader.h"
#include "runtime/desktop.h"
#include "runtime/storage.h"
#include "runtime/timer.h"
#include "service/Contest.h"

namespace nettest {
namespace {
// The process id and the counter keep directories apart between processes and between fixtures;
// the removal clears what an earlier process with the same id left.
std::filesystem::path freshRoot() {
  static int n = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("fetelune_net_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}
}  // namespace

ServiceTest::ServiceTest() : root(freshRoot()), server([this](const Recorded& r) { return replyTo(r); }) {
  rt::resetScheduler();
  rt::Storage::setCurrent(&rootStorage);
  Settings::setServer(server.origin());
  rt::setPicturesDirectory(root / "pictures");  // never the user's own
  Contest::Reset();
}

// Clearing holding_ first leaves the gate open after deliverAnswers, and late handlers run while
// settings and storage still stand. The derived part is already destroyed, so this class's
// letAnswersThrough runs, not an override.
ServiceTest::~ServiceTest() {
  holding_ = false;
  deliverAnswers();
  Contest::Reset();
  Contest::setDateSource(nullptr);
  Settings::resetToDefaults();
  rt::setPicturesDirectory({});
  rt::resetScheduler();
  rt::Storage::setCurrent(nullptr);
  std::filesystem::remove_all(root);
}

void ServiceTest::answer(const std::string& proc, Reply reply) {
  answer(proc, [reply](const Recorded&) { return reply; });
}

void ServiceTest::answer(const std::string& proc, Script script) {
  std::lock_guard lock(mutex_);
  replies_.insert_or_assign(proc, std::move(script));
}

void ServiceTest::answerOk(const std::string& proc, const std::string& members) {
  answer(proc, Reply(200, R"({"result":true,"proc":")" + proc + "\"" + (members.empty() ? "" : "," + members) + "}"));
}

std::vector<Recorded> ServiceTest::requestsOf(const std::string& proc) const {
  std::vector<Recorded> out;
  for (auto& r : server.requests())
    if (r.field("proc") == proc) out.push_back(r);
  return out;
}

void ServiceTest::holdAnswers() {
  holding_ = true;
  letAnswersThrough(false);
}

bool ServiceTest::deliverAnswers() {
  letAnswersThrough(true);
  bool ended = true;
  for (;;) {
    if (!pumpUntilIdle()) {
      ended = false;
      break;
    }
    // Handlers run here may start transfers, so the in-flight count is read afterwards.
    rt::deliverLoads();
    if (rt::Http::shared().inFlight() == 0) break;  // nothing out: none can be answered after the gate closes
  }
  if (holding_) letAnswersThrough(false);
  return ended;
}

void ServiceTest::letAnswersThrough(bool through) { server.holdAnswers(!through); }

Reply ServiceTest::replyTo(const Recorded& r) {
  std::lock_guard lock(mutex_);
  // For /media/a.png the second slash is at 6, so substr(1, 5) gives "media".
  std::string key = r.method == "GET" ? r.path.substr(1, r.path.find('/', 1) - 1) : r.field("proc");
  auto it = replies_.find(key);
  // The script runs with mutex_ held, so it must not call answer.
  if (it != replies_.end()) return it->second(r);
  return Reply(200, R"({"result":false,"proc":")" + r.field("proc") + R"(","text":"unscripted"})");
}

}  // namespace nettest
