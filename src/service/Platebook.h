#pragma once
// A sub-game's client for the online gallery: it keeps the local album (two image stores and the
// net record), uploads album pictures, fetches gallery pages, gives goods, sends reports, removes
// the user's own entries, loads gallery pictures and fills the gallery screen's page cells.
// Every request ends in exactly one event to the callback.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "file/ImageFile.h"
#include "network/Network.h"
#include "runtime/container.h"
#include "runtime/geom.h"
#include "runtime/loader.h"
#include "runtime/text_field.h"
#include "runtime/value.h"

class Platebook {
 public:
  static constexpr const char* EVENT_GETINFO = "getinfo";
  static constexpr const char* EVENT_GETINFO_FAILED = "getinfo failed";
  static constexpr const char* EVENT_UPLOADED = "uploaded";
  static constexpr const char* EVENT_UPLOAD_FAILED = "upload failed";
  static constexpr const char* EVENT_GOOD = "good";
  static constexpr const char* EVENT_GOOD_FAILED = "good failed";
  static constexpr const char* EVENT_REPORTED = "reported";
  static constexpr const char* EVENT_REPORT_FAILED = "report failed";
  static constexpr const char* EVENT_REMOVED = "removed";
  static constexpr const char* EVENT_REMOVE_FAILED = "remove failed";
  static constexpr const char* EVENT_IOERROR = "ioerror";

  // The data is the whole answer for EVENT_GETINFO and null for the others.
  using Callback = std::function<void(Platebook& client, const std::string& event, const rt::Value& data)>;

  // The net record of a sub-game: table + "_net.dat".
  static std::string netRecordName(const std::string& table) { return table + "_net.dat"; }

  Platebook(std::string table, int albumCount, int socialCount, Callback callback,
            std::string imageSuffix = ":orig", std::string thumbnailSuffix = ":orig",
            std::optional<rt::Rect> thumbnailRect = std::nullopt, bool local = false);
  ~Platebook();
  Platebook(const Platebook&) = delete;
  Platebook& operator=(const Platebook&) = delete;

  SaveData& save() { return _save; }
  ImageFile& images() { return _images; }
  ImageFile& thumbnails() { return _thumbnails; }
  const rt::Value& currentData() const { return _currentData; }
  const std::string& sortType() const { return _sortType; }
  int currentPage() const { return _currentPage; }
  int numPage() const { return _numPage; }
  // The album slot of the upload in flight; -1 when none.
  int uploadingSlot() const { return _uploadingSlot; }

  // The entry at a position of the page shown, or null.
  const rt::Value* getData(int pos) const;
  // media base URL + id + ".png"; the id stays one path segment whatever it holds.
  std::string getImageURL(const std::string& mediaId) const;

  // Goods, reports and removals name an entry as a page listed it, not a position on the page
  // shown: a page fetched again may have moved another entry into that cell.
  bool doneGood(const rt::Value& entry) const;
  bool reported(const rt::Value& entry) const;
  // The entry carries this user's gallery user id or common id. An empty id is nobody's.
  bool isMine(const rt::Value& entry) const;

  // False, sending nothing, while another upload is in flight or when the slot's picture or
  // thumbnail file is missing.
  bool upload(int slot, const rt::Value& extra = rt::Value(), bool contest = false);
  // False, sending nothing, when this user already gave the entry a good. These three send
  // nothing for an entry without an id.
  bool addGood(const rt::Value& entry);
  bool report(const rt::Value& entry);
  bool remove(const rt::Value& entry);
  // Stops waiting: every request in flight ends now in its failure event.
  void cancelRequests() { _network.cancelAll(); }
  // A started loader of the entry's full picture; null when there is no entry there.
  std::shared_ptr<rt::Loader> getImage(int pos);

  void getInfo(int page, const std::string& sortType, const rt::Value& extra = rt::Value());
  void reloadInfo();
  void nextPage();  // wraps to page 0 after the last
  void prevPage();  // wraps to the last page before page 0

  void setSocialObjects(std::vector<std::shared_ptr<rt::Container>> thumbnails,
                        std::vector<std::shared_ptr<rt::TextField>> goods, std::shared_ptr<rt::TextField> page);
  void clearSocialObjects();
  // Fills the page cells: thumbnails load one after another, in cell order.
  void updatePage(const rt::Value& entries, int page, int numPage);
  // updatePage with a list answer's `data`, `page` and `numPage`.
  void updatePageFrom(const rt::Value& answer);

  // Stores the picture and its thumbnail as the slot's PNG files, marks the slot not uploaded,
  // shows the thumbnail in container, then calls done; all within the call. The slot changes
  // only when both files and the net record are on disk: false (traced) when one of them could
  // not be written, with the slot, its files and the record as they were and done not called.
  bool writeAlbum(int slot, rt::BitmapDataPtr picture, rt::BitmapDataPtr thumbnail,
                  std::shared_ptr<rt::Container> container = nullptr, std::function<void()> done = nullptr);
  void viewPrize();

  void hNetwork(const std::string& event, const Network::Data& data);

 private:
  struct ThumbnailChain;

  void post(rt::Value::Map form);
  void answered(const Network::Data& data);
  void send(const char* event, const rt::Value& data = rt::Value());
  // Enters the answer's id (or the request's) with true in the net record's map, and writes it.
  void remember(const char* map, const rt::Value& answer, const Network::Data& request);
  void setUploaded(int slot, bool uploaded);
  // An "id" form for the entry; null when it has no id.
  std::optional<rt::Value::Map> entryForm(const char* proc, const rt::Value& entry) const;

  std::string _table;
  int _albumCount, _socialCount;
  Callback _callback;
  std::string _imageSuffix, _thumbnailSuffix;
  std::optional<rt::Rect> _thumbnailRect;
  std::string _handlerURL;
  int _uploadingSlot = -1;
  int _currentPage = 0, _numPage = 0;
  rt::Value _currentData;
  std::string _sortType = "new";
  SaveData _save;
  ImageFile _images, _thumbnails;
  Network _network;
  std::vector<std::shared_ptr<rt::Container>> _thumbnailCells;
  std::vector<std::shared_ptr<rt::TextField>> _goodFields;
  std::shared_ptr<rt::TextField> _pageField;
  std::shared_ptr<ThumbnailChain> _chain;
};
