// An httplib server whose listening socket can be reached: the packaged library listens with a backlog
// of 5, which drops connections when many clients arrive at once.
#pragma once

#include <sys/socket.h>

namespace rv::server {

template <class Base>
class ListeningServer : public Base {
public:
    using Base::Base;

    // Call after binding; Linux applies a second listen() to the socket's queue length.
    bool SetBacklog(int backlog) { return ::listen(this->svr_sock_, backlog) == 0; }
};

}  // namespace rv::server
