/*
 * Runs the real program as a child process and drives it over a local socket, one request at a
 * time. inicia opens the server, then starts the program with an environment that makes its
 * automation plugin connect back; every later call needs that connection. Requests go through pede
 * as tab-separated lines, each answered by one line of JSON; acao adds a "pronto" after each
 * action, and the waits poll estado. Failures don't throw: they pile up in m_erros until erros
 * takes them.
 */
#include "Programa.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QThread>
#include <QUuid>

namespace testsupport {

Programa::Programa(const QString& executavel, const QString& plugins, const QString& raiz)
    : m_executavel(executavel), m_plugins(plugins), m_raiz(raiz) {}

// A test that leaves early still takes its program down with it, so no process stays behind
// holding the shop's folder.
Programa::~Programa() {
    if (rodando()) mata();
}

bool Programa::inicia(QString* erro) {
    auto falhou = [erro](const QString& e) {
        if (erro) *erro = e;
        return false;
    };
    m_servidor = std::make_unique<QLocalServer>();
    // A fresh name per run, so programs started at the same time never meet on one socket. The
    // server listens before the process starts, since the plugin needs something to connect to.
    const QString nome =
        QStringLiteral("valdora-teste-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!m_servidor->listen(nome)) return falhou(QStringLiteral("o servidor local não abriu"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VALDORA_ROOT"), m_raiz);
    // The program's own windows on a screen of 1280x800 that nobody sees, unless the run gives it one (a
    // test run under Xvfb): a window the size of the screen holds every screen's controls where a
    // click reaches them.
    if (!env.contains(QStringLiteral("VALDORA_TESTE_TELA"))) {
        const QString tela = QDir::tempPath() + QStringLiteral("/valdora-tela-1280x800.json");
        // Runs share this one path. QSaveFile writes aside and puts the file in place at commit,
        // so a program starting meanwhile reads a whole configuration, never half of one.
        QSaveFile f(tela);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": 1280, "height": 800,
                        "logicalDpi": 96, "logicalBpi": 96, "dpr": 1}]})");
            f.commit();
        }
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + tela);
    } else {
        // The test program itself runs offscreen; the program goes to the run's X display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }
    // Actions at a barcode scanner's pace, not a typist's (the automation's own 15 ms): what an action
    // leaves for later still runs before the next, and the main-window tests take half the time. A run
    // that sets it (to watch under Xvfb) keeps its own.
    if (!env.contains(QStringLiteral("VALDORA_AUTOMACAO_PASSO_MS")))
        env.insert(QStringLiteral("VALDORA_AUTOMACAO_PASSO_MS"), QStringLiteral("2"));
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), m_plugins);
    // Qt loads the plugin named before the colon and hands it the rest as its argument.
    // fullServerName is the path or pipe the other process can open; the short name is only what
    // listen was given.
    env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"),
               QStringLiteral("valdora-automacao:") + m_servidor->fullServerName());
    m_processo = std::make_unique<QProcess>();
    m_processo->setProcessEnvironment(env);
    // Standard error is kept apart from standard output, so saidaErro returns error text alone.
    m_processo->setProcessChannelMode(QProcess::SeparateChannels);
    m_processo->start(m_executavel, {});
    if (!m_processo->waitForStarted(20000)) return falhou(QStringLiteral("o programa não começou"));
    // Started isn't yet usable: only the plugin's connection proves that the program can take
    // requests. Standard error joins the message because the reason for a failed load is usually
    // there.
    if (!m_servidor->waitForNewConnection(30000))
        return falhou(QStringLiteral("o teclado do programa não se ligou: ") + saidaErro());
    m_socket = m_servidor->nextPendingConnection();
    // Bytes left from an earlier run would otherwise be read as the answer to this run's first
    // request.
    m_entrada.clear();
    return true;
}

bool Programa::rodando() const {
    return m_processo && m_processo->state() != QProcess::NotRunning;
}

// The socket is a child of the server and dies with it, so the pointer is cleared first; a later
// pede then notes an error instead of touching a deleted object. m_processo stays, so the exit
// code and remaining error output can still be read.
void Programa::mata() {
    if (!m_processo) return;
    m_processo->kill();
    m_processo->waitForFinished(20000);
    m_socket = nullptr;
    m_servidor.reset();
}

bool Programa::esperaFim(int ms) {
    if (!m_processo) return true;
    // The state is checked first because waitForFinished returns false for a process that has
    // already ended.
    const bool fim = m_processo->state() == QProcess::NotRunning || m_processo->waitForFinished(ms);
    if (fim) {
        m_socket = nullptr;
        m_servidor.reset();
    }
    return fim;
}

int Programa::codigoSaida() const {
    return m_processo ? m_processo->exitCode() : -1;
}

// Reading empties the channel: a second call returns only what the program wrote since the first.
QString Programa::saidaErro() const {
    return m_processo ? QString::fromLocal8Bit(m_processo->readAllStandardError()) : QString();
}

// Tab separates the parts and a newline ends the request, so no part may hold either. {"clica",
// "Grava"} goes out as "clica", a tab, "Grava" and a newline. On a lost link or a timeout the
// result has "ok" false and the reason is in m_erros.
QJsonObject Programa::pede(const QStringList& partes, int ms) {
    if (!m_socket || m_socket->state() != QLocalSocket::ConnectedState) {
        m_erros << QStringLiteral("o programa não está ligado: ") + partes.join(QLatin1Char(' '));
        return {{QStringLiteral("ok"), false}};
    }
    m_socket->write(partes.join(QLatin1Char('\t')).toUtf8() + '\n');
    m_socket->flush();
    const QDeadlineTimer prazo(ms);
    while (m_entrada.indexOf('\n') < 0) {
        if (prazo.hasExpired() || m_socket->state() != QLocalSocket::ConnectedState) {
            // A program that ended on the last action (its "Sair") answers nothing more.
            const bool terminou = m_socket->state() != QLocalSocket::ConnectedState &&
                                  partes.value(0) == QLatin1String("pronto");
            if (!terminou) m_erros << QStringLiteral("sem resposta a ") + partes.join(QLatin1Char(' '));
            return {{QStringLiteral("ok"), terminou}};
        }
        // Waits in slices of 50 ms so that the deadline and the connection are looked at again
        // between them. An answer may come in pieces; the loop goes on until a newline is in the
        // buffer.
        if (m_socket->waitForReadyRead(50)) m_entrada += m_socket->readAll();
    }
    const int fim = m_entrada.indexOf('\n');
    const QJsonObject r = QJsonDocument::fromJson(m_entrada.left(fim)).object();
    // VALDORA_TESTE_REGISTRO names a file that keeps every exchange, to follow a failing run.
    if (const QString registro = qEnvironmentVariable("VALDORA_TESTE_REGISTRO"); !registro.isEmpty()) {
        QFile f(registro);
        if (f.open(QIODevice::Append))
            f.write(partes.join(QLatin1Char(' ')).toUtf8() + "\n  -> " + m_entrada.left(fim) + '\n');
    }
    // Only the answered line and its newline go; bytes after them stay for the next call.
    m_entrada.remove(0, fim + 1);
    if (r.contains(QStringLiteral("erro"))) m_erros << r.value(QStringLiteral("erro")).toString();
    return r;
}

void Programa::pronto() {
    const QJsonObject r = pede({QStringLiteral("pronto")});
    for (const QJsonValue& e : r.value(QStringLiteral("erros")).toArray())
        m_erros << e.toString();
}

// The "pronto" brings back the errors met by the program during the action, so they are noted
// before the next step.
void Programa::acao(const QStringList& partes) {
    pede(partes);
    pronto();
}

QJsonObject Programa::estado() {
    return pede({QStringLiteral("estado")});
}

QJsonObject Programa::widget(const QString& nome) {
    return pede({QStringLiteral("widget"), nome});
}

// Each line becomes a list of its cells' texts; a cell that isn't a JSON string comes out empty.
// An answer without "linhas" gives an empty list.
QList<QStringList> Programa::grade(const QString& nome) {
    QList<QStringList> r;
    for (const QJsonValue& linha :
         pede({QStringLiteral("grade"), nome}).value(QStringLiteral("linhas")).toArray()) {
        QStringList celulas;
        for (const QJsonValue& c : linha.toArray())
            celulas << c.toString();
        r << celulas;
    }
    return r;
}

int Programa::linhaAtual(const QString& grade) {
    return pede({QStringLiteral("grade"), grade}).value(QStringLiteral("linhaAtual")).toInt(-1);
}

QString Programa::foco() {
    return estado().value(QStringLiteral("foco")).toObject().value(QStringLiteral("nome")).toString();
}

QString Programa::telaDoFoco() {
    return estado().value(QStringLiteral("foco")).toObject().value(QStringLiteral("tela")).toString();
}

static QString textoDaCaixa(const QJsonObject& modal) {
    if (modal.contains(QStringLiteral("mensagem"))) return modal.value(QStringLiteral("mensagem")).toString();
    QStringList t;
    for (const QJsonValue& v : modal.value(QStringLiteral("textos")).toArray())
        t << v.toString();
    return t.join(QLatin1Char('\n'));
}

// Empty when no box is open, but also for a box without text; esperaSemCaixa tells the two apart
// by the "modal" key.
QString Programa::caixa() {
    const QJsonObject e = estado();
    if (!e.contains(QStringLiteral("modal"))) return {};
    return textoDaCaixa(e.value(QStringLiteral("modal")).toObject());
}

QString Programa::tituloCaixa() {
    return estado().value(QStringLiteral("modal")).toObject().value(QStringLiteral("titulo")).toString();
}

void Programa::teclas(const QString& seq) {
    acao({QStringLiteral("teclas"), seq});
}

void Programa::clica(const QString& nomeOuTexto) {
    acao({QStringLiteral("clica"), nomeOuTexto});
}

void Programa::duploClique(const QString& nomeOuTexto) {
    acao({QStringLiteral("duplo"), nomeOuTexto});
}

void Programa::clicaCelula(const QString& grade, int linha, int coluna) {
    acao({QStringLiteral("celula"), grade, QString::number(linha), QString::number(coluna)});
}

void Programa::menu(const QStringList& caminho) {
    acao(QStringList{QStringLiteral("menu")} + caminho);
}

void Programa::foto(const QString& arquivo) {
    pede({QStringLiteral("foto"), arquivo});
}

// The condition is tested before the deadline, so even with ms at 0 it gets one look. A program
// that ended stops the wait at once. `ultimo` holds the last state seen, on success the very one
// that met the condition.
bool Programa::espera(const std::function<bool(const QJsonObject&)>& condicao, int ms, QJsonObject* ultimo) {
    const QDeadlineTimer prazo(ms);
    for (;;) {
        const QJsonObject e = estado();
        if (ultimo) *ultimo = e;
        if (condicao(e)) return true;
        if (prazo.hasExpired() || !rodando()) return false;
        QThread::msleep(20);
    }
}

// Takes the first box that appears. If its text lacks `trecho`, nothing is clicked and the box
// stays open for the caller; the error goes both to `erro` and to m_erros.
bool Programa::responde(const QString& trecho, const QString& botao, int ms, QString* erro) {
    QJsonObject ultimo;
    const bool veio =
        espera([](const QJsonObject& e) { return e.contains(QStringLiteral("modal")); }, ms, &ultimo);
    const QString texto = textoDaCaixa(ultimo.value(QStringLiteral("modal")).toObject());
    if (!veio || !texto.contains(trecho)) {
        const QString e = veio ? QStringLiteral("a caixa diz \"%1\", esperava \"%2\"").arg(texto, trecho)
                               : QStringLiteral("nenhuma caixa com \"%1\"").arg(trecho);
        if (erro) *erro = e;
        m_erros << e;
        return false;
    }
    clica(botao);
    return true;
}

// An open box counts as not there yet, even when the focused control has the right name.
bool Programa::esperaFoco(const QString& nome, int ms) {
    return espera(
        [&nome](const QJsonObject& e) {
            return !e.contains(QStringLiteral("modal")) &&
                   e.value(QStringLiteral("foco")).toObject().value(QStringLiteral("nome")).toString() ==
                       nome;
        },
        ms);
}

bool Programa::esperaSemCaixa(int ms) {
    return espera([](const QJsonObject& e) { return !e.contains(QStringLiteral("modal")); }, ms);
}

// Hands over the errors and leaves the list empty, so each is reported once.
QStringList Programa::erros() {
    return std::exchange(m_erros, {});
}

} // namespace testsupport
