/*
 * Drives a keyed picture store through memory, its load queue and PNG files in temporary storage.
 * The fixture gives each test a new store and records its added, complete and error events in one
 * list, so a single comparison checks both their order and their number. Tests put files straight
 * into storage or serve a picture over loopback, queue loads, and then call deliver(), which runs
 * the queue. Pictures are one flat opaque colour, so one pixel tells which source an image in
 * memory or on disk came from.
 */
#include "file/ImageFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "loopback_server.h"
#include "runtime/bitmap.h"
#include "runtime/loader.h"
#include "runtime/png.h"
#include "runtime/timer.h"
#include "loopback_server.h"
#include "temp_storage.h"

namespace {

using rt::BitmapData;

// Alpha is 0xFF in the colours passed here, which leaves pixel value 0 free to mean "no picture"
// in pixelOf() and storedPixel().
rt::BitmapDataPtr picture(std::uint32_t argb) { return std::make_shared<BitmapData>(4, 3, true, argb); }

class ImageFileTest : public TempStorage {
 protected:
  // The base sets up the temporary storage first, since the store is made on top of it. The
  // listeners capture the fixture, so the store must not outlive it.
  void SetUp() override {
    TempStorage::SetUp();
    rt::resetScheduler();
    store = std::make_unique<ImageFile>(Files::DIR_LIBRARY, "alvetta_images");
    store->addEventListener(ImageFile::ADDED, [this](rt::Event& e) { heard.push_back("added " + e.as<ImageFileEvent>()->key); });
    store->addEventListener(rt::events::COMPLETE, [this](rt::Event&) { heard.push_back("complete"); });
    store->addEventListener(rt::events::IO_ERROR, [this](rt::Event&) { heard.push_back("error"); });
  }
  // Takes down in reverse: the store goes first, while the scheduler and the storage it was using
  // still stand.
  void TearDown() override {
    store.reset();
    rt::resetScheduler();
    TempStorage::TearDown();
  }

  // Runs the frames' work until every load started (also those started meanwhile) is in.
  static void deliver() { rt::deliverLoads(); }
  // Encodes PNG whatever the name says, so "3.jpg" holds a decodable picture and can only be
  // passed over for its name. A failed ASSERT here leaves this helper, not the calling test.
  void storeFile(const std::string& name, std::uint32_t argb) {
    ASSERT_TRUE(storage().write(rt::Storage::Library, "alvetta_images/" + name, rt::encodePNG(*picture(argb)).value()).ok());
  }
  // A file replaced by a new one gets another inode, so comparing numbers shows a rewrite even
  // when the bytes come out the same.
  ino_t inode(const std::string& name) {
    struct stat st {};
    ::stat((library() / "alvetta_images" / name).c_str(), &st);
    return st.st_ino;
  }
  static std::uint32_t pixelOf(const rt::BitmapDataPtr& b) { return b ? b->getPixel32(1, 1) : 0; }
  // The pixel of the key's stored file; 0 when there is no file.
  std::uint32_t storedPixel(const std::string& key) {
    // Reads from storage and not through the store, so an image held in memory cannot hide a
    // missing or stale file. Bytes that do not decode also give 0.
    auto bytes = storage().read(rt::Storage::Library, store->getFile(key));
    auto decoded = bytes ? rt::decodePNG(bytes.value()) : rt::Result<rt::BitmapDataPtr>::failure("no file");
    return decoded ? pixelOf(decoded.value()) : 0;
  }

  // Held by pointer so that it can be made after the storage is set up and destroyed before it is
  // taken down.
  std::unique_ptr<ImageFile> store;
  std::vector<std::string> heard;
};

// Set() only touches memory: the key exists at once, while its file does not. A key that is
// neither in memory nor on disk yields null and starts no load.
TEST_F(ImageFileTest, SetImagesAreThereBeforeAnyWrite) {
  auto image = picture(0xFF112233);
  store->Set("12", image);
  EXPECT_TRUE(store->exists("12"));
  EXPECT_FALSE(store->exists("13"));
  EXPECT_FALSE(storage().exists(rt::Storage::Library, store->getFile("12")));
  EXPECT_EQ(store->getFile("12"), "alvetta_images/12.png");
  // Compares pointers, so the store must hand back the very image it was given, not an equal copy.
  EXPECT_EQ(store->getBitmapData("12"), image);
  // A display of an image in memory shares its pixels.
  auto shown = std::dynamic_pointer_cast<rt::Bitmap>(store->getObject("12"));
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->bitmapData(), image);
  EXPECT_EQ(store->getObject("13"), nullptr);
  EXPECT_EQ(store->addQueue("13"), nullptr);
  EXPECT_FALSE(store->loading());
}

TEST_F(ImageFileTest, WriteWithoutKeyWritesOnlyChangedImages) {
  store->Set("0", picture(0xFF0000FF));
  store->Set("1", picture(0xFF00FF00));
  ASSERT_TRUE(store->write("0"));
  // Marker text over the file just written: if write() saved the unchanged "0" again, the marker
  // would be gone.
  ASSERT_TRUE(storage().write(rt::Storage::Library, "alvetta_images/0.png", "untouched").ok());
  ASSERT_TRUE(store->write());
  EXPECT_EQ(storage().read(rt::Storage::Library, "alvetta_images/0.png").value(), "untouched");
  auto second = rt::decodePNG(storage().read(rt::Storage::Library, "alvetta_images/1.png").value());
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(pixelOf(second.value()), 0xFF00FF00u);
  // Naming a key without an image is a failure, whereas a write() without a key succeeds even when
  // nothing has changed.
  EXPECT_FALSE(store->write("missing"));
}

TEST_F(ImageFileTest, ReadQueuesOnlyFilesOfItsTypeAndLoadsThemInOrder) {
  storeFile("1.png", 0xFF000001);
  storeFile("2.png", 0xFF000002);
  storeFile("3.jpg", 0xFF000003);
  // A directory with a matching extension: of the four entries only 1.png and 2.png may be queued,
  // hence the count of 2 below.
  ASSERT_TRUE(storage().makeDirectories(rt::Storage::Library, "alvetta_images/4.png").ok());
  ino_t before = inode("1.png");

  EXPECT_TRUE(store->read());
  EXPECT_TRUE(store->loading());
  EXPECT_EQ(store->numLoading(), 2);
  deliver();
  EXPECT_EQ(heard, (std::vector<std::string>{"added 1", "added 2", "complete"}));
  EXPECT_EQ(store->numLoaded(), 2);
  EXPECT_FALSE(store->loading());
  EXPECT_EQ(pixelOf(store->getBitmapData("1")), 0xFF000001u);
  EXPECT_EQ(pixelOf(store->getBitmapData("2")), 0xFF000002u);
  EXPECT_EQ(store->getBitmapData("3"), nullptr);
  // Images loaded through read are written back to their files.
  EXPECT_NE(inode("1.png"), before);
  EXPECT_TRUE(traced.empty());

  // Without force, images already in memory are not queued again.
  EXPECT_FALSE(store->read());
  EXPECT_FALSE(store->loading());
  // Force queues both again although they are in memory. The count starts over after a finished
  // run: 2, not 4.
  EXPECT_TRUE(store->read(true));
  EXPECT_EQ(store->numLoading(), 2);
}

TEST_F(ImageFileTest, ReadOfAMissingStoreIsFalse) {
  EXPECT_FALSE(store->read());
  EXPECT_FALSE(store->exists("0"));
  EXPECT_EQ(store->getObject("0"), nullptr);
}

TEST_F(ImageFileTest, TwoGetObjectsOfOneStoredKeyBothShowTheImage) {
  storeFile("5.png", 0xFF555555);
  // Each call makes its own loader and its own queue entry, even for the same key, which is why
  // "added 5" is heard twice.
  auto a = std::dynamic_pointer_cast<Cache>(store->getObject("5"));
  auto b = std::dynamic_pointer_cast<Cache>(store->getObject("5"));
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->name(), "5");
  EXPECT_EQ(store->numLoading(), 2);
  EXPECT_EQ(a->numChildren(), 0);  // shown at once, filled later
  // One load at a time: the second waits for the first.
  EXPECT_TRUE(a->loading());
  EXPECT_FALSE(b->loading());
  deliver();
  for (const auto& loader : {a, b}) {
    EXPECT_EQ(pixelOf(loader->bitmapData()), 0xFF555555u);
    ASSERT_EQ(loader->numChildren(), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<rt::Bitmap>(loader->getChildAt(0))->bitmapData(), loader->bitmapData());
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"added 5", "added 5", "complete"}));
}

TEST_F(ImageFileTest, AfterAFailedLoadTheNextAddQueueContinuesTheQueue) {
  ASSERT_TRUE(storage().write(rt::Storage::Library, "alvetta_images/bad.png", "not a picture").ok());
  storeFile("good.png", 0xFF00AA00);
  storeFile("later.png", 0xFF0000AA);
  // Queueing succeeds because the file exists; that it is no picture only comes out when it is
  // loaded.
  ASSERT_TRUE(store->addQueue("bad"));
  ASSERT_TRUE(store->addQueue("good"));
  deliver();
  // A failure ends the run without "complete" and leaves "good" queued. Nothing restarts the queue
  // until the next addQueue().
  EXPECT_EQ(heard, std::vector<std::string>{"error"});
  EXPECT_FALSE(store->loading());
  EXPECT_TRUE(tracedContaining("bad.png"));
  EXPECT_EQ(store->getBitmapData("good"), nullptr);

  ASSERT_TRUE(store->addQueue("later"));
  EXPECT_EQ(store->numLoading(), 2);  // the one left waiting and the new one
  deliver();
  EXPECT_EQ(heard, (std::vector<std::string>{"error", "added good", "added later", "complete"}));
}

// A loopback server with one picture at /pic.png, for loads from an address.
struct PictureServer : LoopbackServer {
  // The picture is encoded once, before the route that serves it is registered. Other paths have
  // no route and answer 404.
  explicit PictureServer(std::uint32_t argb) : png(rt::encodePNG(*picture(argb)).value()) {
    server.Get("/pic.png",
               [this](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
  }
  std::string png;
};

TEST_F(ImageFileTest, ImagesLoadedFromAnAddressAreWrittenToTheStore) {
  {
    // The server lives only in this block, so deliver() has to run inside it; the checks after it
    // rely on memory and disk alone.
    PictureServer server(0xFF123456);
    // With an address, a key needs no stored file to be queued.
    ASSERT_TRUE(store->addQueue("web", server.url("/pic.png")));
    ASSERT_TRUE(store->addQueue("gone", server.url("/missing.png")));
    deliver();
  }

  EXPECT_EQ(heard, (std::vector<std::string>{"added web", "error"}));
  EXPECT_EQ(pixelOf(store->getBitmapData("web")), 0xFF123456u);
  // The test never calls write(): the load itself saved the picture.
  auto written = rt::decodePNG(storage().read(rt::Storage::Library, "alvetta_images/web.png").value());
  ASSERT_TRUE(written.ok());
  EXPECT_EQ(pixelOf(written.value()), 0xFF123456u);
  EXPECT_TRUE(tracedContaining("ImageFile: "));
  EXPECT_FALSE(store->exists("gone"));
}

// A load brings what its source held when it was read: an image set or removed after the load
// was queued is newer, and the load leaves it (and its file) alone.
TEST_F(ImageFileTest, ALoadNeverReplacesAnImageSetOrRemovedAfterItWasQueued) {
  // The server always sends kOld and the test sets kNew, so the pixel tells which side won.
  constexpr std::uint32_t kOld = 0xFF0000AA, kNew = 0xFF00AA00;
  enum class Edit { SetBefore, SetAfter, SetAndWrittenAfter, RemovedAfter };
  struct Case {
    const char* name;
    Edit edit;
    std::uint32_t inMemory;  // 0: nothing
    std::uint32_t onDisk;    // 0: no file
  } cases[] = {
      {"set before queueing: the load is newer", Edit::SetBefore, kOld, kOld},
      {"set after queueing", Edit::SetAfter, kNew, 0},
      {"set and written after queueing", Edit::SetAndWrittenAfter, kNew, kNew},
      {"removed after queueing", Edit::RemovedAfter, 0, 0},
  };
  PictureServer server(kOld);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The place of the edit relative to addQueue() is all that separates the cases. For SetAfter,
    // kNew is set once the load is queued, so the arriving kOld is dropped: memory holds kNew and
    // there is still no file.
    if (c.edit == Edit::SetBefore) store->Set("1", picture(kNew));
    ASSERT_TRUE(store->addQueue("1", server.url("/pic.png")));
    if (c.edit == Edit::SetAfter || c.edit == Edit::SetAndWrittenAfter) store->Set("1", picture(kNew));
    if (c.edit == Edit::SetAndWrittenAfter) {
      ASSERT_TRUE(store->write("1"));
    }
    if (c.edit == Edit::RemovedAfter) store->remove("1");
    heard.clear();
    deliver();

    // The events are the same in all cases: a load whose picture is dropped still reports "added"
    // and counts towards "complete".
    EXPECT_EQ(heard, (std::vector<std::string>{"added 1", "complete"}));
    EXPECT_EQ(pixelOf(store->getBitmapData("1")), c.inMemory);
    EXPECT_EQ(store->exists("1"), c.inMemory != 0);
    EXPECT_EQ(storedPixel("1"), c.onDisk);
    if (c.edit == Edit::SetAfter) {
      // The image set is still the one to write.
      ASSERT_TRUE(store->write());
      EXPECT_EQ(storedPixel("1"), kNew);
    }
    // The cases share one store, so the key's image and file must go before the next one starts.
    store->remove("1");
  }
}

TEST_F(ImageFileTest, WithoutAutoLoadNothingStartsUntilLoad) {
  storeFile("1.png", 0xFF000001);
  store->autoLoad = false;
  ASSERT_TRUE(store->addQueue("1"));
  ASSERT_TRUE(store->addQueue("1"));
  deliver();
  EXPECT_TRUE(heard.empty());
  // load() returns true only when it starts a run; it is false during a run and with an empty
  // queue.
  EXPECT_TRUE(store->load());
  EXPECT_FALSE(store->load());  // a run is in progress
  EXPECT_EQ(store->numLoading(), 2);
  deliver();
  EXPECT_EQ(heard, (std::vector<std::string>{"added 1", "added 1", "complete"}));
  EXPECT_FALSE(store->load());  // nothing queued
}

TEST_F(ImageFileTest, RemoveAndDisposeForgetImages) {
  store->Set("1", picture(0xFF000001));
  ASSERT_TRUE(store->write("1"));
  store->remove("1");
  EXPECT_FALSE(store->exists("1"));
  EXPECT_FALSE(storage().exists(rt::Storage::Library, "alvetta_images/1.png"));
  EXPECT_TRUE(store->write());  // nothing changed is left to write

  storeFile("2.png", 0xFF000002);
  store->Set("3", picture(0xFF000003));
  // Keeps the loader alive past dispose(), so the silence checked below does not come from the
  // loader having been destroyed.
  auto pending = std::dynamic_pointer_cast<Cache>(store->getObject("2"));
  store->dispose();
  deliver();
  EXPECT_TRUE(heard.empty());  // the disposed store hears nothing of its old loads
  EXPECT_EQ(store->getBitmapData("3"), nullptr);
  EXPECT_FALSE(store->loading());
  // Image 3 was set but never written; dispose() drops it along with its changed mark, so this
  // write succeeds without creating 3.png.
  EXPECT_TRUE(store->write());
  EXPECT_FALSE(storage().exists(rt::Storage::Library, "alvetta_images/3.png"));
}

TEST_F(ImageFileTest, FailedWritesAreTracedAndRetried) {
  store->Set("1", picture(0xFF000001));
  // Set() has made no directory yet, and there must be one to turn read-only.
  ASSERT_TRUE(storage().makeDirectories(rt::Storage::Library, "alvetta_images").ok());
  ImageFile& s = *store;
  EXPECT_TRUE(withReadOnlyDirectory(library() / "alvetta_images", [&] {
    traced.clear();
    return !s.write() && tracedContaining("ImageFile: cannot create");
  }));
  EXPECT_TRUE(store->write());  // still marked changed
  EXPECT_TRUE(storage().exists(rt::Storage::Library, "alvetta_images/1.png"));

  // A store can be made for JPEG, but writing it fails and leaves a trace.
  ImageFile jpegs(Files::DIR_LIBRARY, "jpegs", std::string(ImageFile::JPEG));
  jpegs.Set("1", picture(0xFF000001));
  EXPECT_FALSE(jpegs.write());
  EXPECT_TRUE(tracedContaining("no encoder for jpg"));
}

}  // namespace
