/*
 * Forwards an abort to the client only while the request's link is alive.
 */
#include "platform/net/HttpRequestHandle.h"

#include "platform/net/HttpClient.h"

namespace rv::platform {

void HttpRequestHandle::Abort() const {
    if (auto l = link.lock())
        l->client->Abort(l->id);
}

}  // namespace rv::platform
