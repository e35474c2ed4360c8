#pragma once
#include <memory>
#include <string>

#include "config.h"

namespace httplib {
class Server;
}

namespace gallery {

class Store;
class MediaStore;
class Procs;

// The HTTP face of the server: the handler, the media host, contest pages, house-ad lists and
// banners, the prize page and a static directory.
class HttpServer {
 public:
  explicit HttpServer(Config cfg);
  ~HttpServer();

  int bind();  // binds the listening socket; returns the port (chosen by the OS for --port 0)
  bool run();  // serves until stop()
  void stop();

  std::string adList(const std::string& lang, const std::string& os);

 private:
  void routes();

  Config cfg_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<MediaStore> media_;
  std::unique_ptr<Procs> procs_;
  std::unique_ptr<httplib::Server> http_;
  int listenSocket_ = -1;
};

}  // namespace gallery
