#pragma once
#include <memory>
#include <string>

#include "config.h"

namespace gallery {

class Store;
class MediaStore;
class Procs;
class Router;
class HttpFront;

// The HTTP face of the server: the handler, the media host, contest pages, house-ad lists and
// banners, the prize page and a static directory.
class HttpServer {
 public:
  explicit HttpServer(Config cfg);
  ~HttpServer();

  int bind();  // binds the listening socket; returns the port (chosen by the OS for --port 0)
  void run();   // serves until stop(), then finishes the requests in progress
  void stop();  // from any thread

  std::string adList(const std::string& lang, const std::string& os);

 private:
  void routes();

  Config cfg_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<MediaStore> media_;
  std::unique_ptr<Procs> procs_;
  std::unique_ptr<Router> router_;
  std::unique_ptr<HttpFront> front_;
};

}  // namespace gallery
