#include "platform/web/web_shell.h"

#include <string>

#include "platform/web/browser.h"

namespace velmira {

void WebShell::OpenUrl(std::string_view url) {
  // Only a web address: a javascript: or data: URL would run in the browser.
  if (!url.starts_with("https://") && !url.starts_with("http://")) return;
  velmira_web_open_url(std::string(url).c_str());
}

}  // namespace velmira
