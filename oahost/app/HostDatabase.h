// Opens the host's database, creating and filling it where asked: the host's and the module's
// tables (both files are safe to apply again) and the demo data.
#pragma once

#include <mysql.h>

#include <string>

#include "oahost/core/Connection.h"

namespace oahost::app {

enum class DatabaseSetUp {
  kNone,         // the database exists and is filled
  kWhenCreated,  // create it when missing; tables every time, demo data only when created now
  kAlways,       // create it when missing; tables and demo data every time
};

// A connection to options.database, or nullptr with error set. No password is put in error.
MYSQL* openHostDatabase(const ConnectOptions& options, DatabaseSetUp setUp, std::string& error);

}  // namespace oahost::app
