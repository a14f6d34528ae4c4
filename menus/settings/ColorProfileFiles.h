#pragma once
// Creating and deleting colour profiles: a profile named N is the file "N.ini" in the colour
// profiles folder, registered as the settings file "GameColors_N". The name becomes a file name, so
// it must be a plain name (a letter, then letters, digits, "_" or "-"): a typed or pasted name
// such as "../x" never reaches outside the folder. "DefaultColors" is never deleted.
#include <string>

namespace zanvel {

class ColorManager;

namespace ColorProfileFiles {

enum class CreateResult { Created, InvalidName, Exists };

CreateResult Create(ColorManager& colors, const std::string& name);
// False for "DefaultColors" and for a name that is not listed.
bool Delete(ColorManager& colors, const std::string& name);

}  // namespace ColorProfileFiles
}  // namespace zanvel
