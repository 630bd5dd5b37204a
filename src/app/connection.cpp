#include "app/connection.hpp"

bool isConnected(const KivaConnection& connection) { return connection.session && connection.session->isOpen(); }
