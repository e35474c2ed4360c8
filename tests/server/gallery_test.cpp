// Uploads, lists, goods, reports and removal.
#include <signal.h>

#include <thread>

#include "base64.h"
#include "demo_art.h"
#include "server_fixture.h"

namespace gallery::test {
namespace {

using GalleryTest = ServerTest;

// The name is set under the common id before the upload and comes back as user_name in the list,
// so the id alone has to tie the two requests together.
TEST_P(GalleryTest, AnUploadAppearsInTheNewListWithEveryField) {
  std::string cid = newCommonId();
  post({{"proc", "setusername"}, {"app_id", "fetelune"}, {"common_id", cid}, {"user_name", "はなこ"}});
  // A contest_id of -1 is accepted here, while UploadRefusalsStoreNothing has 77 refused for want
  // of a running contest.
  json up = upload("alvetta", {{"user_id", "u-1"}, {"common_id", cid}, {"contest_id", "-1"}});
  ASSERT_EQ(up["result"], true) << up.dump();
  EXPECT_EQ(up["proc"], "upload");
  int64_t id = up["id"];

  // The common id goes along because a list shows an entry's ids only to its uploader; without it
  // the common_id check below would fail.
  json list = getInfo("alvetta", "new", 0, 8, {{"common_id", cid}});
  EXPECT_EQ(list["proc"], "getinfo");
  EXPECT_EQ(list["page"], 0);
  EXPECT_EQ(list["numPage"], 1);
  // ASSERT rather than EXPECT: with no entry there would be nothing to index, and each check below
  // would fail for the same uninteresting reason.
  ASSERT_EQ(list["data"].size(), 1u);
  json e = list["data"][0];
  EXPECT_EQ(e["id"], id);
  EXPECT_EQ(e["media_id"], up["media_id"]);
  EXPECT_EQ(e["thumb_id"], up["thumb_id"]);
  EXPECT_EQ(e["good"], 0);
  EXPECT_EQ(e["common_id"], cid);  // the caller's own entry shows its ids
  EXPECT_EQ(e["user_name"], "はなこ");
  EXPECT_EQ(e["alvetta_award"], 0);

  // The stored pictures are the bytes sent, served as PNG.
  auto r = get("/media/" + e["media_id"].get<std::string>() + ".png:orig");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->get_header_value("Content-Type"), "image/png");
  EXPECT_EQ(r->body, samplePng());

  // Other tables do not see it.
  EXPECT_TRUE(getInfo("brisomel", "new", 0, 8)["data"].empty());
}

TEST_P(GalleryTest, ListsNeverRevealAnotherUploadersIds) {
  std::string owner = newCommonId();
  uploadOk("alvetta", {{"user_id", "owner-uid"}, {"common_id", owner}});
  // Three kinds of stranger: one giving no extra field, one with a valid common id of its own, and
  // one sending an empty user_id. The last matters because an empty value must not be taken for a
  // match with anything stored.
  for (const httplib::Params& caller : {httplib::Params{}, httplib::Params{{"common_id", newCommonId()}},
                                        httplib::Params{{"user_id", ""}}}) {
    json e = getInfo("alvetta", "new", 0, 8, caller)["data"][0];
    EXPECT_NE(e["common_id"], owner);
    EXPECT_NE(e["user_id"], "owner-uid");
    EXPECT_NE(e["common_id"], "");  // an empty id would match a caller that has none
    EXPECT_NE(e["user_id"], "");
  }
  // The counterpart: the uploader's own user_id does bring the stored one back, so the checks
  // above cannot pass merely because ids are withheld from everybody.
  EXPECT_EQ(getInfo("alvetta", "new", 0, 8, {{"user_id", "owner-uid"}})["data"][0]["user_id"], "owner-uid");
}

// Each case names only the field that is wrong, and the loop fills in good values for the others.
// A refusal therefore points at that one field, and a new case needs no more than its bad value.
TEST_P(GalleryTest, UploadRefusalsStoreNothing) {
  const std::string& png = samplePng();
  // The first 8 bytes of a PNG are its fixed signature, so this input passes a check that looks at
  // the signature alone and has to be caught by reading on.
  std::string garbage = base64Encode(png.substr(0, 8) + std::string(100, 'g'));
  std::string trailing = base64Encode(png + "more");
  // Only the width, 1100, is over the limit; the height of 20 is far below it. One side too long
  // must be enough for a refusal.
  std::string huge = base64Encode(craftPng(1100, 20, "x"));
  struct Case {
    const char* name;
    httplib::Params form;
  } cases[] = {
      {"unknown table", {{"app_id", "alvetta'; --"}}},
      {"no table", {{"app_id", ""}}},
      {"image not Base64", {{"image", "!!!not base64!!!"}}},
      {"thumbnail not Base64", {{"thumbnail", "abc"}}},
      {"image not a PNG", {{"image", base64Encode("GIF89a....")}}},
      {"PNG header then garbage", {{"image", garbage}}},
      {"data after IEND", {{"thumbnail", trailing}}},
      {"larger than 1024", {{"image", huge}}},
      {"unknown common id", {{"common_id", "0123456789abcdef0123456789abcdef"}}},
      {"contest id not a number", {{"contest_id", "1; DELETE FROM entries"}}},
      {"no running contest", {{"contest_id", "77"}}},
  };
  for (auto& c : cases) {
    httplib::Params form = {{"proc", "upload"}};
    // Params is a multimap, so insert adds a second value instead of replacing the first. That is
    // why the case goes in first and the defaults follow only where count finds no such field. An
    // empty app_id still counts as present, which keeps the "no table" case empty.
    for (auto& kv : c.form) form.insert(kv);
    if (!form.count("app_id")) form.emplace("app_id", "alvetta");
    if (!form.count("image")) form.emplace("image", sampleBase64());
    if (!form.count("thumbnail")) form.emplace("thumbnail", sampleBase64());
    json a = post(form);
    EXPECT_EQ(a["result"], false) << c.name;
    EXPECT_EQ(a["proc"], "upload") << c.name;
    // value() gives "" when the field is absent, so an answer without any text fails just as one
    // with an empty text does.
    EXPECT_FALSE(a.value("text", "").empty()) << c.name;
  }
  // A field left out altogether cannot be a row of the table above, since the loop would fill it
  // in; the missing thumbnail is posted by hand.
  json missing = post({{"proc", "upload"}, {"app_id", "alvetta"}, {"image", sampleBase64()}});
  EXPECT_EQ(missing["result"], false);
  // Checked once at the end: an entry stored for alvetta by any of the refused posts would still
  // be listed here.
  EXPECT_TRUE(getInfo("alvetta", "new", 0, 8)["data"].empty());
}

// Five entries at two to a page give three pages: ids[4] and ids[3] on page 0, ids[2] and ids[1]
// on page 1, and ids[0] alone on page 2.
TEST_P(GalleryTest, PagesCountFromZeroAndEndCleanly) {
  std::vector<int64_t> ids;
  for (int i = 0; i < 5; ++i) ids.push_back(uploadOk("corvanti", {}, i));
  json p0 = getInfo("corvanti", "new", 0, 2);
  EXPECT_EQ(p0["numPage"], 3);
  ASSERT_EQ(p0["data"].size(), 2u);
  EXPECT_EQ(p0["data"][0]["id"], ids[4]);  // newest first
  EXPECT_EQ(p0["data"][1]["id"], ids[3]);
  json last = getInfo("corvanti", "new", 2, 2);
  ASSERT_EQ(last["data"].size(), 1u);
  EXPECT_EQ(last["data"][0]["id"], ids[0]);
  // Page 3 is one past the last. It is answered with no entries and the true page count, not as an
  // error, so a client can find its way back.
  json beyond = getInfo("corvanti", "new", 3, 2);
  EXPECT_TRUE(beyond["data"].empty());
  EXPECT_EQ(beyond["numPage"], 3);
  // Page -1 (asked before the page count is known) is the last page.
  json back = getInfo("corvanti", "new", -1, 2);
  // The answer carries the page actually served, 2, and not the -1 that was asked for.
  EXPECT_EQ(back["page"], 2);
  EXPECT_EQ(back["data"].size(), 1u);
  // An empty list still has one (empty) page.
  EXPECT_EQ(getInfo("delphira", "new", 0, 8)["numPage"], 1);
  // Bad values are refused outright and not adjusted: a count of 0 or 51 does not become the
  // nearest allowed one, and an unknown sort does not fall back to "new".
  for (auto [field, value] : {std::pair{"page", "x"}, {"count", "0"}, {"count", "51"}, {"sort", "DROP"}}) {
    httplib::Params form = {{"proc", "getinfo"}, {"sort", "new"}, {"app_id", "corvanti"}, {"page", "0"}, {"count", "2"}};
    // The good value has to be erased first; in a multimap emplace would leave both, and the form
    // would carry the field twice.
    form.erase(field);
    form.emplace(field, value);
    EXPECT_EQ(post(form)["result"], false) << field << "=" << value;
  }
}

TEST_P(GalleryTest, GoodsCountOncePerCallerAndSortThePopularList) {
  // a is the older entry and gets the goods, so "pop" must put a first while "new" still puts b
  // first. Were the goods given to b, both orders would be the same and the test could not tell
  // them apart.
  int64_t a = uploadOk("alvetta", {}, 1), b = uploadOk("alvetta", {}, 2);
  json g = post({{"proc", "good"}, {"app_id", "alvetta"}, {"id", std::to_string(a)}});
  ASSERT_EQ(g["result"], true) << g.dump();
  EXPECT_EQ(g["id"], a);
  post({{"proc", "good"}, {"app_id", "alvetta"}, {"id", std::to_string(a)}});  // same caller again
  // A common id makes this a different caller from the two posts before it. Three posts thus give
  // a count of 2: one for the caller without an id, one for this id.
  post({{"proc", "good"}, {"app_id", "alvetta"}, {"id", std::to_string(a)}, {"common_id", newCommonId()}});
  json pop = getInfo("alvetta", "pop", 0, 8);
  ASSERT_EQ(pop["data"].size(), 2u);
  EXPECT_EQ(pop["data"][0]["id"], a);
  EXPECT_EQ(pop["data"][0]["good"], 2);
  EXPECT_EQ(pop["data"][1]["id"], b);
  EXPECT_EQ(getInfo("alvetta", "new", 0, 8)["data"][0]["id"], b);

  // The refused ids are one that no entry has, a's real id under another table, a number with text
  // after it, and a negative number. The second shows that an id is good only together with the
  // table its entry belongs to.
  std::vector<std::pair<std::string, std::string>> wrong = {{"alvetta", "999"}, {"brisomel", std::to_string(a)},
                                                            {"alvetta", "1 OR 1=1"}, {"alvetta", "-1"}};
  for (auto& [table, id] : wrong) {
    json bad = post({{"proc", "good"}, {"app_id", table}, {"id", id}});
    EXPECT_EQ(bad["result"], false) << table << " " << id;
    EXPECT_EQ(bad["proc"], "good");
  }
}

TEST_P(GalleryTest, EnoughDistinctReportsHideAnEntryUntilRestored) {
  int64_t id = uploadOk("brisomel");
  // The media id is read while the entry is still listed; once it is hidden, no list would give
  // it.
  std::string media = getInfo("brisomel", "new", 0, 8)["data"][0]["media_id"];
  std::string sid = std::to_string(id);
  // Reporters known for two days, each on an address of its own (AbuseTest: who else counts).
  auto report = [&](int kid, const std::string& from) {
    // 2 * 86400 seconds is two days. Both kid and from differ from one call to the next, so no two
    // of these reports share an address on either side.
    return post({{"proc", "report"}, {"app_id", "brisomel"}, {"id", sid},
                 {"common_id", commonIdIssuedAgo(2 * 86400, "192.0.2." + std::to_string(kid))}}, from);
  };
  // The second report is answered just like the first, with result true and the same id, so the
  // caller cannot see from it that nothing was added.
  for (int i = 0; i < 2; ++i) {  // one caller reporting twice counts once
    json r = post({{"proc", "report"}, {"app_id", "brisomel"}, {"id", sid}}, "127.0.0.2");
    ASSERT_EQ(r["result"], true) << r.dump();
    EXPECT_EQ(r["id"], id);
  }
  report(1, "127.0.0.3");
  EXPECT_EQ(getInfo("brisomel", "new", 0, 8)["data"].size(), 1u);  // one counting reporter so far
  report(2, "127.0.0.4");
  EXPECT_EQ(getInfo("brisomel", "new", 0, 8)["data"].size(), 1u);
  // The entry was still listed after the second reporter with an issued id and is gone after this
  // third one. Hiding takes it out of both sort orders and stops its picture from being served, so
  // a known picture address does not get round it.
  report(3, "127.0.0.5");
  EXPECT_TRUE(getInfo("brisomel", "new", 0, 8)["data"].empty());
  EXPECT_TRUE(getInfo("brisomel", "pop", 0, 8)["data"].empty());
  EXPECT_EQ(get("/media/" + media + ".png")->status, 404);
  // A line of the report listing holds id, table and state separated by tabs; changing that format
  // breaks this search.
  EXPECT_NE(admin({"reports"}).find(sid + "\tbrisomel\thidden"), std::string::npos);

  admin({"restore", sid});
  // Restoring undoes both effects, the missing list entry and the 404 for the picture, so hiding
  // must not delete the stored file.
  EXPECT_EQ(getInfo("brisomel", "new", 0, 8)["data"].size(), 1u);
  EXPECT_EQ(get("/media/" + media + ".png")->status, 200);
  EXPECT_EQ(post({{"proc", "report"}, {"app_id", "brisomel"}, {"id", "0"}})["result"], false);
}

// With the threshold at 1, a single counting report hides an entry. a is reported by an id made
// just now and stays, b by one two days old and goes, so the age of the id is what separates them.
TEST_P(GalleryTest, TheReportThresholdIsASetting) {
  admin({"set", "report-threshold", "1"});
  int64_t a = uploadOk("brisomel"), b = uploadOk("brisomel", {}, 1);
  post({{"proc", "report"}, {"app_id", "brisomel"}, {"id", std::to_string(a)}, {"common_id", newCommonId()}});
  EXPECT_EQ(getInfo("brisomel", "new", 0, 8)["data"].size(), 2u);  // a fresh id counts at no threshold
  post({{"proc", "report"}, {"app_id", "brisomel"}, {"id", std::to_string(b)},
        {"common_id", commonIdIssuedAgo(2 * 86400, "192.0.2.1")}});
  json left = getInfo("brisomel", "new", 0, 8);
  ASSERT_EQ(left["data"].size(), 1u);
  EXPECT_EQ(left["data"][0]["id"], a);
  // The second argument of admin is the outcome expected of the command. Zero is not a usable
  // threshold, so this call expects 2 where the one at the start of the test expects success.
  admin({"set", "report-threshold", "0"}, 2);
}

TEST_P(GalleryTest, HeldUploadsWaitForApproval) {
  admin({"set", "hold-uploads", "on"});
  std::string cid = newCommonId();
  json up = upload("delphira", {{"common_id", cid}});
  // Holding is not a refusal: result is true and the entry has an id, and only status tells the
  // uploader that it is not public yet.
  ASSERT_EQ(up["result"], true);
  EXPECT_EQ(up["status"], "pending");
  EXPECT_TRUE(getInfo("delphira", "new", 0, 8)["data"].empty());
  EXPECT_EQ(getInfo("delphira", "user", 0, 8, {{"common_id", cid}})["data"].size(), 1u);  // the owner sees it
  // Goods are refused while the entry waits, although its id is real and the table is right.
  // Knowing the id from the upload answer is not enough.
  EXPECT_EQ(post({{"proc", "good"}, {"app_id", "delphira"}, {"id", std::to_string(int64_t(up["id"]))}})["result"], false);
  EXPECT_NE(admin({"pending"}).find(std::to_string(int64_t(up["id"]))), std::string::npos);
  admin({"approve", std::to_string(int64_t(up["id"]))});
  EXPECT_EQ(getInfo("delphira", "new", 0, 8)["data"].size(), 1u);
  admin({"set", "hold-uploads", "off"});
  // Switching the setting off needs no restart and applies to the next upload, which is visible at
  // once.
  EXPECT_EQ(upload("delphira")["status"], "visible");
}

// Either id can identify the caller. One entry is stored under me, one under another common id and
// one under a user_id, and each query must return just its own.
TEST_P(GalleryTest, TheUserListShowsOnlyTheCallersEntries) {
  std::string me = newCommonId(), other = newCommonId();
  int64_t mine = uploadOk("alvetta", {{"common_id", me}});
  uploadOk("alvetta", {{"common_id", other}});
  int64_t byUid = uploadOk("alvetta", {{"user_id", "uid-7"}});
  json l = getInfo("alvetta", "user", 0, 8, {{"common_id", me}});
  ASSERT_EQ(l["data"].size(), 1u);
  EXPECT_EQ(l["data"][0]["id"], mine);
  json u = getInfo("alvetta", "user", 0, 8, {{"user_id", "uid-7"}});
  ASSERT_EQ(u["data"].size(), 1u);
  EXPECT_EQ(u["data"][0]["id"], byUid);
  // A caller who gives no id owns nothing, so the answer is an empty list and not the entries of
  // everybody.
  EXPECT_TRUE(getInfo("alvetta", "user", 0, 8)["data"].empty());
}

TEST_P(GalleryTest, OnlyTheUploaderCanRemove) {
  std::string owner = newCommonId();
  // The three entries differ in what can prove ownership: both ids, a user_id alone, or nothing.
  // The last can be removed by no caller in this test and is the one left at the end.
  int64_t byCommon = uploadOk("alvetta", {{"common_id", owner}, {"user_id", "uid-a"}});
  int64_t byUser = uploadOk("alvetta", {{"user_id", "uid-b"}});
  int64_t anonymous = uploadOk("alvetta");
  std::string media = getInfo("alvetta", "user", 0, 8, {{"common_id", owner}})["data"][0]["media_id"];
  auto remove = [&](int64_t id, const httplib::Params& ids) {
    httplib::Params form = {{"proc", "remove"}, {"app_id", "alvetta"}, {"id", std::to_string(id)}};
    for (auto& kv : ids) form.insert(kv);
    return post(form);
  };
  // The pairs try a valid but foreign common id, empty ids, the user_id of another uploader, and
  // SQL text. The empty ids sent for the anonymous entry matter most: nothing given must not equal
  // nothing stored, or anybody could remove such entries.
  struct Refused {
    int64_t id;
    httplib::Params ids;
  } refused[] = {
      {byCommon, {{"user_id", ""}, {"common_id", newCommonId()}}},
      {byCommon, {{"user_id", ""}}},
      {byCommon, {{"user_id", "uid-b"}}},
      {byUser, {{"user_id", ""}, {"common_id", ""}}},
      {anonymous, {{"user_id", ""}, {"common_id", ""}}},
      {anonymous, {{"user_id", "' OR ''='"}}},
  };
  for (auto& r : refused) {
    json a = remove(r.id, r.ids);
    EXPECT_EQ(a["result"], false) << r.id;
    EXPECT_EQ(a["proc"], "remove");
    EXPECT_FALSE(a.value("text", "").empty());
  }
  // All three entries are still listed, so the refusals were not just answers given after the
  // entry had already been deleted.
  EXPECT_EQ(getInfo("alvetta", "new", 0, 8)["data"].size(), 3u);

  // One matching id is enough: this entry was uploaded with uid-a as well, yet the owner's common
  // id removes it with an empty user_id.
  EXPECT_EQ(remove(byCommon, {{"user_id", ""}, {"common_id", owner}})["result"], true);
  EXPECT_EQ(remove(byUser, {{"user_id", "uid-b"}})["result"], true);
  json left = getInfo("alvetta", "new", 0, 8);
  ASSERT_EQ(left["data"].size(), 1u);
  EXPECT_EQ(left["data"][0]["id"], anonymous);
  // Removal takes the picture out of service too, and not only the row out of the list.
  EXPECT_EQ(get("/media/" + media + ".png")->status, 404);
  EXPECT_EQ(remove(byCommon, {{"common_id", owner}})["result"], false);  // already gone
}

// Apps keep goods and reports by entry id: an id, once given, never names another entry, also
// after the newest entries are removed and the server crashes.
TEST_P(GalleryTest, IdsOfRemovedEntriesAreNeverGivenAgain) {
  auto removed = [&](int64_t id, const std::string& uid) {
    return post({{"proc", "remove"}, {"app_id", "alvetta"}, {"id", std::to_string(id)}, {"user_id", uid}})["result"] ==
           true;
  };
  uploadOk("alvetta", {{"user_id", "uid-a"}});
  // The entry removed is the newest each time, the case in which an id worked out as highest plus
  // one would repeat. With ids 1 and 2, removing 2 leaves 1 as the highest, and the next upload
  // must still get 3 and not 2.
  int64_t newest = uploadOk("alvetta", {{"user_id", "uid-b"}});
  ASSERT_TRUE(removed(newest, "uid-b"));
  int64_t next = uploadOk("alvetta", {{"user_id", "uid-c"}});
  EXPECT_GT(next, newest);
  ASSERT_TRUE(removed(next, "uid-c"));
  // SIGKILL leaves the server no chance to save anything on the way out. The last id given must
  // already be on disk, since after the restart no remaining row shows that it was ever used.
  killServer(SIGKILL);
  startServer();
  EXPECT_GT(uploadOk("alvetta"), next);
}

TEST_P(GalleryTest, AnUploadSentTwiceUnderOneKeyIsStoredOnce) {
  std::string cid = newCommonId();
  auto total = [&] { return getInfo("alvetta", "new", 0, 8)["total"].get<int64_t>(); };
  json first = upload("alvetta", {{"common_id", cid}, {"upload_key", "k1"}});
  ASSERT_EQ(first["result"], true) << first.dump();
  // Sent again, and again all at once, as a transfer resent on a new connection would be.
  EXPECT_EQ(upload("alvetta", {{"common_id", cid}, {"upload_key", "k1"}}), first);
  std::vector<std::thread> racers;
  // The vector gets its full size before any thread starts. Each thread writes to its own element
  // through a reference, so no lock is needed, but growing the vector meanwhile would leave those
  // references dangling.
  std::vector<json> answers(6);
  for (auto& a : answers) racers.emplace_back([&] { a = upload("alvetta", {{"common_id", cid}, {"upload_key", "k2"}}); });
  for (auto& t : racers) t.join();
  // Whichever racer stored the entry, the other five must get that entry's answer, not an error
  // about a key in use.
  for (const auto& a : answers) EXPECT_EQ(a, answers[0]) << a.dump();
  EXPECT_EQ(answers[0]["result"], true) << answers[0].dump();
  // Eight uploads so far, two with k1 and six with k2, make two entries.
  EXPECT_EQ(total(), 2);
  // A key counts only with its uploader and its sweet; an upload without one is always new.
  struct Case {
    const char* name;
    httplib::Params form;
    const char* table;
  } news[] = {
      {"another uploader's key", {{"common_id", newCommonId()}, {"upload_key", "k1"}}, "alvetta"},
      {"the same key for another sweet", {{"common_id", cid}, {"upload_key", "k1"}}, "brisomel"},
      {"no key", {{"common_id", cid}}, "alvetta"},
      {"no key again", {{"common_id", cid}}, "alvetta"},
  };
  for (const auto& c : news) EXPECT_NE(uploadOk(c.table, c.form), first["id"].get<int64_t>()) << c.name;
  // The other uploader's k1 and the two uploads without a key bring 2 to 5. The brisomel upload is
  // new as well but belongs to another table's total.
  EXPECT_EQ(total(), 5);
}

TEST_P(GalleryTest, InjectionStringsAreJustText) {
  std::string cid = newCommonId();
  std::string evil = "');DROP TABLE x;--";
  json n = post({{"proc", "setusername"}, {"app_id", "fetelune"}, {"common_id", cid}, {"user_name", evil}});
  ASSERT_EQ(n["result"], true) << n.dump();
  // Like the name above, this user_id is accepted and stored as it stands; the quote in it must
  // neither be refused nor altered, or the lookup below would not find the entry.
  uploadOk("alvetta", {{"common_id", cid}, {"user_id", "\" OR 1=1 --"}});
  // A table name, unlike a user name, is not free text: anything but a known one is refused, also
  // when it begins with or contains a valid name.
  for (std::string table : std::vector<std::string>{"alvetta' OR '1'='1", "alvetta; DROP TABLE entries", "../alvetta"})
    EXPECT_EQ(post({{"proc", "getinfo"}, {"sort", "new"}, {"app_id", table}, {"page", "0"}})["result"], false);
  EXPECT_EQ(post({{"proc", "getinfo"}, {"sort", "new) UNION SELECT"}, {"app_id", "alvetta"}})["result"], false);
  json l = getInfo("alvetta", "user", 0, 8, {{"user_id", "\" OR 1=1 --"}});
  ASSERT_EQ(l["data"].size(), 1u);
  EXPECT_EQ(l["data"][0]["user_name"], evil);
  // This text matches no stored user_id. If it became part of the query, its condition would be
  // true for every row and the entry above would be returned.
  EXPECT_EQ(getInfo("alvetta", "user", 0, 8, {{"user_id", "' OR '1'='1"}})["data"].size(), 0u);
}

TEST_P(GalleryTest, FullSizePicturesUpload) {
  // Far above the 8 KB that the HTTP library allows a form by itself.
  std::string picture = drawSweet("brisomel", 1, 768, 900), thumb = drawSweet("brisomel", 1, 192, 225);
  // Guards the test itself: should the drawing ever compress to a small file, the upload would no
  // longer go past the form limit. Base64 adds a third, so 20000 bytes become over 26000
  // characters.
  ASSERT_GT(picture.size(), 20000u);
  json up = upload("brisomel", {{"image", base64Encode(picture)}, {"thumbnail", base64Encode(thumb)}});
  ASSERT_EQ(up["result"], true) << up.dump();
  // The :large suffix returns the very bytes that were uploaded, with no scaling or new
  // compression.
  EXPECT_EQ(get("/media/" + up["media_id"].get<std::string>() + ".png:large")->body, picture);
  EXPECT_EQ(get("/media/" + up["thumb_id"].get<std::string>() + ".png")->body, thumb);
}

FETELUNE_ON_BOTH_DATABASES(GalleryTest);

// With the list cache on (as in production), this server's own writes show at once.
class CacheTest : public ServerTest {
 protected:
  // 60000 ms is a minute, far longer than the test should take, so a stale list cannot pass by
  // expiring on its own.
  std::vector<std::string> serverOptions() const override { return {"--list-cache-ms", "60000"}; }
};

TEST_P(CacheTest, WritesOfTheServerShowAtOnce) {
  std::string cid = newCommonId();
  // The reads before each write are needed: they put the list into the cache, here an empty one,
  // so that the write after it has something stale to clear.
  EXPECT_TRUE(getInfo("alvetta", "new", 0, 8)["data"].empty());
  int64_t id = uploadOk("alvetta", {{"common_id", cid}});
  ASSERT_EQ(getInfo("alvetta", "new", 0, 8)["data"].size(), 1u);
  EXPECT_EQ(getInfo("alvetta", "pop", 0, 8)["data"][0]["good"], 0);
  post({{"proc", "good"}, {"app_id", "alvetta"}, {"id", std::to_string(id)}});
  EXPECT_EQ(getInfo("alvetta", "pop", 0, 8)["data"][0]["good"], 1);
  post({{"proc", "setusername"}, {"app_id", "fetelune"}, {"common_id", cid}, {"user_name", "そら"}});
  // A new name changes no entry, but it is part of what a list shows, so setusername has to clear
  // cached lists too.
  EXPECT_EQ(getInfo("alvetta", "new", 0, 8)["data"][0]["user_name"], "そら");
  post({{"proc", "remove"}, {"app_id", "alvetta"}, {"id", std::to_string(id)}, {"common_id", cid}});
  EXPECT_TRUE(getInfo("alvetta", "new", 0, 8)["data"].empty());
}

FETELUNE_ON_BOTH_DATABASES(CacheTest);

// Behind a proxy, callers are told apart by the address the proxy added (the last one).
class ProxyTest : public ServerTest {
 protected:
  std::vector<std::string> serverOptions() const override { return {"--list-cache-ms", "0", "--trust-proxy"}; }
  json postForwarded(const std::string& forwarded, const httplib::Params& form) {
    httplib::Client c("127.0.0.1", port());
    auto r = c.Post("/sp/app/platebook/PlatebookHandler.php", {{"X-Forwarded-For", forwarded}}, form);
    // ASSERT works only in functions returning void, so the failure is recorded and an empty
    // object returned. A field looked up in that object is null and fails the caller's comparison
    // as well, without a crash.
    if (!r) ADD_FAILURE() << "no answer";
    return r ? json::parse(r->body) : json::object();
  }
  json good(int64_t id, const std::string& forwarded) {
    return postForwarded(forwarded, {{"proc", "good"}, {"app_id", "alvetta"}, {"id", std::to_string(id)}});
  }
};

TEST_P(ProxyTest, GoodsCountByTheAddressTheProxyAdded) {
  int64_t id = uploadOk("alvetta");
  for (const char* forwarded : {"10.0.0.1, 192.0.2.7", "10.0.0.2, 192.0.2.7"})  // forged first addresses
    EXPECT_EQ(good(id, forwarded)["result"], true);
  EXPECT_EQ(getInfo("alvetta", "new", 0, 8)["data"][0]["good"], 1);
  EXPECT_EQ(good(id, "192.0.2.8")["result"], true);
  EXPECT_EQ(getInfo("alvetta", "new", 0, 8)["data"][0]["good"], 2);
}

// The loop at the end asks for six common ids from ::1 to ::6 of one network that the goods above
// did not use. Five are given and the sixth is refused, so the limit follows the network and not
// the single address.
TEST_P(ProxyTest, AnIpv6NetworkIsOneAddress) {
  int64_t id = uploadOk("alvetta");
  // The rows share one entry, so their order matters: counted is false where an earlier row has
  // already used up that network's good. 2001:db8:1:2 is the first half of rows one and two, and
  // 2001:db8:1:3 in row three is another network.
  struct Case {
    const char* forwarded;
    bool counted;
  } cases[] = {
      {"2001:db8:1:2::1", true},
      {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", false},  // another address of the same /64
      {"2001:db8:1:3::1", true},
      {"192.0.2.9", true},
      {"::ffff:192.0.2.9", false},  // the same IPv4 address, written IPv4-mapped
  };
  for (auto& k : cases) EXPECT_EQ(good(id, k.forwarded)["counted"], k.counted) << k.forwarded;
  // New ids too are counted per network.
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(postForwarded("2001:db8:9:9::" + std::to_string(i + 1), {{"proc", "getcommonid"}, {"app_id", "fetelune"}})["result"],
              i < 5)
        << i;
}

FETELUNE_ON_BOTH_DATABASES(ProxyTest);

}  // namespace
}  // namespace gallery::test
