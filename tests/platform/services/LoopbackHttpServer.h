#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTcpServer>
#include <QUrl>

#include <memory>

class QTcpSocket;

// A tiny HTTP/1.1 server on 127.0.0.1 at a free port, for tests. It answers every
// request the same configurable way and counts the requests it has read. It runs
// on Qt's event loop of the calling thread; see EventPump.
class LoopbackHttpServer {
public:
    enum class Behaviour { Answer, CloseConnection, NeverAnswer };

    struct Answer {
        int status = 200;
        QByteArray body;
        // Without a Content-Length the body ends when the connection closes.
        bool declareLength = true;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // "http://127.0.0.1:<port>" followed by `path`.
    [[nodiscard]] QString address(const QString& path = QString()) const;
    [[nodiscard]] QUrl url(const QString& path = QString()) const;

    void answerWith(Answer answer);
    void setBehaviour(Behaviour behaviour);

    [[nodiscard]] int requestCount() const;
    [[nodiscard]] const QList<QString>& requestPaths() const;

private:
    void accept();
    void readRequest(QTcpSocket* socket);
    void respond(QTcpSocket* socket);

    std::unique_ptr<QTcpServer> m_server;
    Behaviour m_behaviour = Behaviour::Answer;
    Answer m_answer;
    QList<QString> m_requestPaths;
};
