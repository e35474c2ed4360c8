#pragma once
// What the gallery and contest clients' tests share: a fresh storage root, the app pointed at a
// scripted server whose answers are set per proc, the trace captured, and clean class state.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "runtime/storage.h"
#include "scripted_server.h"

namespace nettest {

class ServiceTest : public ::testing::Test {
 protected:
  ServiceTest();
  ~ServiceTest() override;

  // The answer to every later request of that proc; a GET is known by the first segment of its
  // path ("media" for /media/...).
  void answer(const std::string& proc, Reply reply);
  void answer(const std::string& proc, Script script);
  // {"result":true,"proc":proc} followed by the extra members (a JSON text such as "\"id\":3").
  void answerOk(const std::string& proc, const std::string& members = "");
  // The requests of one proc, in arrival order.
  std::vector<Recorded> requestsOf(const std::string& proc) const;

  // From now on answers wait until deliverAnswers(): frames run between two looks of a test would
  // otherwise see each answer at whatever frame the wall clock brings it.
  void holdAnswers();
  bool holdingAnswers() const { return holding_; }
  // Lets the answers through and runs the main-thread queue until no transfer and no load is out,
  // also none that a handler started meanwhile; then holds them again. False when some did not
  // end within the wait.
  bool deliverAnswers();
  // Opens or closes the way of the answers; a fixture that serves from elsewhere too extends it.
  virtual void letAnswersThrough(bool through);

  std::filesystem::path root;
  rt::Storage rootStorage{root};  // the app's files, while the test runs
  TraceCapture trace;
  ScriptedServer server;

 private:
  Reply replyTo(const Recorded& r);
  mutable std::mutex mutex_;
  std::map<std::string, Script> replies_;
  bool holding_ = false;
};

}  // namespace nettest
