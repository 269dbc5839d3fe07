// The skins the host ships: folders of pictures and image groups under the skins folder, one of
// them chosen in the settings and kept in the host's configuration table (section "皮肤"). The
// skin library points into the chosen folder from the next window the module opens.
#pragma once

#include <mysql.h>

#include <string>
#include <vector>

namespace oahost::app {

struct Skin {
  std::string name;    // the folder's name
  std::string title;   // shown in the settings
  std::string folder;  // its path
};

// The shipped skins, the default one first.
std::vector<Skin> skins();
// The chosen skin's name; the default one's when none is chosen or the chosen one is gone.
std::string chosenSkin(MYSQL* connection);
bool chooseSkin(MYSQL* connection, const std::string& name);
// Points the skin library at the chosen skin.
void applyChosenSkin(MYSQL* connection);

}  // namespace oahost::app
