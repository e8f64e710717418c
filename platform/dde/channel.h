// Local sockets of the machine's DDE services: where they live, binding a
// service (with a stale socket of an ended server taken over) and
// connecting to one.
#pragma once

#include <filesystem>
#include <string>

namespace platform::dde {

// DIR/dde of the current machine.
std::filesystem::path ServiceDirectory();

// A listening socket for the service, or -1 when a live server holds it or
// the socket cannot be made. inode receives the socket file's inode, so
// that only the file this server made is removed again.
int ListenOn(const std::filesystem::path& socketFile, unsigned long& inode);
void RemoveSocketFile(const std::filesystem::path& socketFile, unsigned long inode);
// A connected socket, or -1 when no server listens there.
int ConnectTo(const std::filesystem::path& socketFile);

// Writes the whole buffer; false when the peer has gone.
bool SendAll(int fd, const void* bytes, size_t size);

}  // namespace platform::dde
