/*
 * Passes the address to the page, which reports no result.
 */
#include "platform/web/web_shell.h"

#include "platform/web/browser.h"

namespace velmira {

void WebShell::Open(const std::string& url) {
  velmira_web_open_url(url.c_str());
}

}  // namespace velmira
