#include "LoopbackHttpServer.h"

#include "EventPump.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <stdexcept>

namespace {

constexpr char kHeaderEnd[] = "\r\n\r\n";
// Size of the peek window. A header whose end marker does not appear within the first 64 KiB is
// never counted or answered.
constexpr int kMaxRequestHeaderBytes = 64 * 1024;

} // namespace

// ensureApplication must come before listen, because Qt's networking needs a QCoreApplication.
// Port 0 lets the system choose a free port, which address reads back. A failed listen throws, so
// a fixture holding the server fails at construction.
LoopbackHttpServer::LoopbackHttpServer() : m_server(std::make_unique<QTcpServer>()) {
    EventPump::ensureApplication();
    if (!m_server->listen(QHostAddress::LocalHost, 0)) {
        throw std::runtime_error("the loopback test server could not listen");
    }
    // The server itself is the context object, so this connection ends with it.
    QObject::connect(m_server.get(), &QTcpServer::newConnection, m_server.get(),
                     [this] { accept(); });
}

LoopbackHttpServer::~LoopbackHttpServer() = default;

QString LoopbackHttpServer::address(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->serverPort()).arg(path);
}

QUrl LoopbackHttpServer::url(const QString& path) const {
    return QUrl(address(path));
}

void LoopbackHttpServer::answerWith(Answer answer) {
    // Also resets the behaviour to Answer, which undoes an earlier CloseConnection or NeverAnswer.
    m_behaviour = Behaviour::Answer;
    m_answer = std::move(answer);
}

void LoopbackHttpServer::setBehaviour(Behaviour behaviour) {
    m_behaviour = behaviour;
}

int LoopbackHttpServer::requestCount() const {
    return static_cast<int>(m_requestPaths.size());
}

const QList<QString>& LoopbackHttpServer::requestPaths() const {
    return m_requestPaths;
}

void LoopbackHttpServer::accept() {
    // Drains every pending connection, since one newConnection signal can stand for several.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        // Sockets are children of the server and go with it.
        QObject::connect(socket, &QTcpSocket::readyRead, socket,
                         [this, socket] { readRequest(socket); });
        // The socket is the context of both connections, so once it deletes itself after the peer
        // disconnects, the lambda holding its raw pointer cannot run.
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LoopbackHttpServer::readRequest(QTcpSocket* socket) {
    // Only the first request on a connection is counted and answered. Later bytes are read and
    // dropped so they do not stay buffered.
    if (socket->property("answered").toBool()) {
        socket->readAll();
        return;
    }
    // peek leaves the bytes in the socket, so a header that arrives over several readyRead signals
    // is checked again with everything received so far.
    const QByteArray pending = socket->peek(kMaxRequestHeaderBytes);
    if (!pending.contains(kHeaderEnd)) {
        return;
    }
    // Consumes the header through its 4-byte CRLFCRLF; any request body stays unread in the
    // socket.
    const QByteArray header = socket->read(pending.indexOf(kHeaderEnd) + 4);
    // For example, "GET /x HTTP/1.1" splits on spaces to give "/x" at index 1. A request line
    // without a space records an empty path.
    const QList<QByteArray> requestLine = header.left(header.indexOf("\r\n")).split(' ');
    m_requestPaths.append(requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString());
    socket->setProperty("answered", true);
    respond(socket);
}

void LoopbackHttpServer::respond(QTcpSocket* socket) {
    // NeverAnswer keeps the connection open with no reply, which the timeout tests rely on.
    // CloseConnection aborts the socket at once.
    switch (m_behaviour) {
    case Behaviour::NeverAnswer:
        return;
    case Behaviour::CloseConnection:
        socket->abort();
        return;
    case Behaviour::Answer:
        break;
    }
    // Every response ends the connection. Without Content-Length, that close is the only way the
    // client can find the end of the body.
    QByteArray response = QByteArray("HTTP/1.1 ") + QByteArray::number(m_answer.status) +
                          " Answer\r\n" + "Content-Type: application/json\r\nConnection: close\r\n";
    if (m_answer.declareLength) {
        response += "Content-Length: " + QByteArray::number(m_answer.body.size()) + "\r\n";
    }
    response += "\r\n" + m_answer.body;
    socket->write(response);
    socket->disconnectFromHost();
}
