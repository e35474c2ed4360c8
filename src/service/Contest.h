#pragma once
// The app-wide client for contests and the user's identity on the gallery server: whether a
// contest is running and for which sub-game, the open sub-game's past contests, the user's common
// id and name, and when the next contest entry may be made (one per local calendar day).
// Screens learn of answers by polling one-shot flags that clear when read.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "network/Network.h"
#include "runtime/value.h"

class Contest {
 public:
  // Once per run; later calls return at once. Reads the contest record and, while it holds no
  // common id, asks the server for one, naming every sub-game's gallery user id it finds.
  static void Init(const std::string& appId, const std::vector<std::string>& subIds);
  // While the contest record holds no common id, asks the server for one, naming every sub-game's
  // gallery user id it finds (Init does, and so does the app when it goes online again).
  static void GetCommonId(const std::vector<std::string>& subIds);
  // A sub-game opened: its contest list is empty until the server's answer.
  static void InitSub(const std::string& subId);
  static void GetInfo();
  static void GetUserInfo();
  // The stored name changes only when the server confirms it, to the name it returns.
  static void SetUserName(const std::string& name);
  // How the last SetUserName ended, told once: Accepted (the stored name is the server's now),
  // Refused (the server would not take the name) or Unreached (no answer the app could read).
  // None until then.
  enum class NameAnswer { None, Accepted, Refused, Unreached };
  static NameAnswer nameAnswered();

  static bool isUploadable();
  // An entry to table's contest can go out now: the server's last word was that this contest runs,
  // and its end (read as local time) has not passed by this app's clock. An end that cannot be
  // read leaves it to the server.
  static bool takesEntryFor(const std::string& table);
  // A contest entry was uploaded now: the next one waits for the next local midnight.
  static void Uploaded();
  // The running contest's page.
  static std::string GetURL();
  // The position of the running contest's table in tables, or -1.
  static int GetContestSubId(const std::vector<std::string>& tables);

  static bool initialized();
  static bool existsContestInfo();
  // A contest is running for the open sub-game.
  static bool isHeld();
  // One-shot: true once after their answer arrived.
  static bool contestUpdated();
  static bool userUpdated();
  static bool subUpdated();

  static std::string commonId();
  static std::string userName();
  static std::int64_t id();
  static const std::string& table();
  static const std::string& title();
  static const std::string& url();
  static const std::string& start();
  static const std::string& end();
  static const std::string& subId();
  // Null until the first InitSub, and when the server's answer had no list.
  static const rt::Value& contestList();
  // The date part of the end time ("2024-03-05"), and its month and day fields ("03", "05").
  static std::string endYMD();
  static std::string endMonth();
  static std::string endDate();

  static void hNetwork(const std::string& event, const Network::Data& data);
  // Applies one successful answer by its proc.
  static void ProcessPostData(const rt::Value& answer);

  // The wall clock in ms since 1970 UTC. Replaceable, so that a run can be placed at any moment.
  using DateSource = std::function<double()>;
  static void setDateSource(DateSource now);
  static double now();
  // The local midnight that starts the day after the one holding ms.
  static double nextLocalMidnight(double ms);

  // Forgets everything, as before Init (a new run in the same process).
  static void Reset();
};
