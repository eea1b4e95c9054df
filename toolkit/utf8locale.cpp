// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/utf8locale.h"

#include <langinfo.h>
#include <strings.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace tk {

namespace {
bool isUtf8(const char* codeset) {
  return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0;
}

// What LC_ALL sets besides the character type, as glibc names the categories.
constexpr const char* kOtherCategories[] = {
    "LC_NUMERIC", "LC_TIME",    "LC_COLLATE",   "LC_MONETARY",    "LC_MESSAGES",      "LC_PAPER",
    "LC_NAME",    "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};
}  // namespace

void useUtf8CharacterType() {
  // The locale as the environment names it, read as Qt reads it when it starts.
  if (!std::setlocale(LC_ALL, "")) {
    return;
  }
  if (isUtf8(nl_langinfo(CODESET))) {
    return;
  }
  // "it_IT.ISO-8859-1@euro" becomes "it_IT.UTF-8"; "C" and "POSIX", which
  // have no such twin everywhere, become "C.UTF-8".
  std::string twin = std::setlocale(LC_CTYPE, nullptr);
  twin = twin.substr(0, twin.find_first_of(".@")) + ".UTF-8";
  if (!std::setlocale(LC_CTYPE, twin.c_str())) {
    twin = "C.UTF-8";
    if (!std::setlocale(LC_CTYPE, twin.c_str())) {
      return;
    }
  }
  // Said in the environment, which is where Qt looks: LC_ALL would hide
  // LC_CTYPE, so what it set is said category by category instead.
  if (const char* all = std::getenv("LC_ALL"); all && *all) {
    const std::string value = all;
    for (const char* category : kOtherCategories) {
      setenv(category, value.c_str(), 1);
    }
    unsetenv("LC_ALL");
  }
  setenv("LC_CTYPE", twin.c_str(), 1);
}

}  // namespace tk
