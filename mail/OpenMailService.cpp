#include "mail/Mapi.h"

namespace callnote::mail {

// Replaced by the profile-driven choice when the mail services land.
std::unique_ptr<MapiService> OpenMailService() { return nullptr; }

} // namespace callnote::mail
