#pragma once
// A throwaway PostgreSQL cluster in a temporary directory, reached over a Unix socket in that
// directory only. Run as root, its processes run as the user "nobody" (PostgreSQL refuses root).
#include <string>

namespace gallery::testkit {

class PgCluster {
 public:
  // Throws std::runtime_error, saying what is missing, when PostgreSQL's server binaries are not
  // installed (scripts/deps installs them): a PostgreSQL test must fail then, never pass.
  // sharedBuffersMb: PostgreSQL's page cache; small for the tests, which start many clusters at
  // once, large enough for the load run's database, as a server's would be.
  explicit PgCluster(bool durable = true, int sharedBuffersMb = 32);
  ~PgCluster();
  PgCluster(const PgCluster&) = delete;
  PgCluster& operator=(const PgCluster&) = delete;

  // libpq connection string for a database (created on first use by createDatabase).
  std::string conninfo(const std::string& db = "fetelune") const;
  void createDatabase(const std::string& db);

  static std::string binDir();  // "" when no PostgreSQL server is installed

 private:
  std::string run(const std::string& command) const;
  std::string dir_, bin_;
};

}  // namespace gallery::testkit
