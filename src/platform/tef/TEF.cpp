/*
 * Exchanges numbered text files with the card-payment client and keeps the last reply in memory. A
 * public operation claims m_ocupado, builds its fields and passes them to envia, which writes the
 * request and waits for the acknowledgement file. The caller then polls RespostaPronta, loads the
 * reply with LeResposta and closes the transaction with Confirma or NaoConfirma. Those two take
 * their fields from m_resposta, so the reply must still be loaded when they run.
 */
#include "TEF.h"

#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"
#include "platform/win/Process.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <cmath>

namespace tef {

namespace {

const QString kArquivo = QStringLiteral("IntPos.001");
const QString kStatus = QStringLiteral("IntPos.Sts");

// Sets a flag while an operation runs; a second operation meanwhile finds it set.
class Ocupado {
public:
    // m_livre takes the flag's state before the body sets it. The destructor clears the flag only
    // for the holder that found it free, so a refused second operation leaves the first one's
    // claim standing.
    explicit Ocupado(bool& flag) : m_flag(flag), m_livre(!flag) { m_flag = true; }
    ~Ocupado() {
        if (m_livre) m_flag = false;
    }
    bool livre() const { return m_livre; }

private:
    bool& m_flag;
    bool m_livre;
};

} // namespace

void Aguarda(int ms) {
    QEventLoop laco;
    // A negative time counts as 0. The quit comes through the event loop, so even then it arrives
    // after exec has started.
    QTimer::singleShot(qMax(0, ms), &laco, &QEventLoop::quit);
    laco.exec();
}

namespace arquivo {

QString Linha(int numero, int ocorrencia, const QString& valor) {
    // The value goes in last, so a text such as "%1" inside it is not taken for a placeholder.
    return QStringLiteral("%1-%2 = %3")
        .arg(numero, 3, 10, QLatin1Char('0'))
        .arg(ocorrencia, 3, 10, QLatin1Char('0'))
        .arg(valor);
}

bool Le(const QStringList& linhas, QMap<int, QMap<int, QString>>& campos) {
    campos.clear();
    bool fim = false;
    for (const QString& l : linhas) {
        // NNN-NNN = value: the value starts at column 11.
        if (l.size() < 9 || l.at(3) != QLatin1Char('-')) continue;
        // Nine characters cover "NNN-NNN =", so a line whose value is empty and whose last blank
        // was lost still counts; its value reads as "".
        bool okNumero = false;
        bool okOcorrencia = false;
        const int numero = l.left(3).toInt(&okNumero);
        const int ocorrencia = l.mid(4, 3).toInt(&okOcorrencia);
        if (!okNumero || !okOcorrencia) continue;
        // Number 999 ends the reading whatever its occurrence, and later lines are ignored.
        // Without it the result is false, though the fields read so far stay in campos.
        if (numero == 999) {
            fim = true;
            break;
        }
        // A repeated number and occurrence replaces the earlier value.
        campos[numero][ocorrencia] = l.mid(10);
    }
    return fim;
}

bool LeArquivo(const QString& caminho, QMap<int, QMap<int, QString>>& campos) {
    bool lido = false;
    const QStringList linhas = win::readTextLines(caminho, &lido);
    if (!lido) {
        campos.clear();
        return false;
    }
    return Le(linhas, campos);
}

bool Grava(const QString& caminho, const QStringList& linhas, QString* erro) {
    return win::writeTextFile(caminho, linhas, erro);
}

QString Nome(const QString& pasta, const QString& nome) {
    const QStringList achados = QDir(pasta).entryList({nome}, QDir::Files);
    for (const QString& a : achados)
        if (a.compare(nome, Qt::CaseInsensitive) == 0) return pasta + QLatin1Char('/') + a;
    // entryList matches the pattern case-sensitively on this system: look at every file.
    const QStringList todos = QDir(pasta).entryList(QDir::Files);
    for (const QString& a : todos)
        if (a.compare(nome, Qt::CaseInsensitive) == 0) return pasta + QLatin1Char('/') + a;
    // With no match the plain path comes back, so callers can test or remove it without a special
    // case.
    return pasta + QLatin1Char('/') + nome;
}

QString Centavos(double valor) {
    // Rounded, not truncated: 0.29 * 100.0 is 28.999999999999996 as a double, which must give "29"
    // and not "28".
    return QString::number(std::llround(valor * 100.0));
}

} // namespace arquivo

TTEF::TTEF(QObject* owner) : QObject(owner), m_tempos(TemposPadrao()) {
    // Identifications go on growing from one run to the next, so a reply left by an earlier run never
    // carries the identification of a new request.
    m_id = QDateTime::currentSecsSinceEpoch();
}

TTEF::~TTEF() = default;

// One shared, changeable set of times. The constructor copies it, so a change reaches components
// created afterwards and not those already there.
TemposTEF& TTEF::TemposPadrao() {
    static TemposTEF tempos;
    return tempos;
}

QString TTEF::Pasta() const {
    static const char* const pastas[] = {"c:\\tef_dial", "c:\\tef_disc", "c:\\webpos"};
    // A Rede outside 0 to 2 falls back to the first folder, which keeps the index within the
    // array.
    const int i = (m_rede >= 0 && m_rede <= 2) ? m_rede : 0;
    return win::mapPath(QLatin1String(pastas[i]));
}

QString TTEF::campo(int numero, int ocorrencia) const {
    // A field the reply lacks reads as an empty text, and looking it up adds nothing to the map.
    return m_resposta.value(numero).value(ocorrencia);
}

QString TTEF::Status() const {
    const QString s = campo(9);
    // Rede 2 may say "00" where callers look for "0"; folding it here leaves them one text to
    // compare.
    if (m_rede == 2 && s == QLatin1String("00")) return QStringLiteral("0");
    return s;
}

double TTEF::Valor() const {
    // The field counts cents: "1250" gives 12.5. A missing or non-numeric field gives 0.
    return campo(3).trimmed().toLongLong() / 100.0;
}

int TTEF::QtdLinhas() const {
    return campo(28).trimmed().toInt();
}

QString TTEF::Linhas(int i) const {
    QString l = campo(29, i);
    // The size check keeps a lone quote as it is, since it cannot be both the opening and the
    // closing one.
    if (l.size() >= 2 && l.startsWith(QLatin1Char('"')) && l.endsWith(QLatin1Char('"')))
        l = l.mid(1, l.size() - 2);
    return l.isEmpty() ? QStringLiteral(" ") : l;
}

bool TTEF::RespondeAoPedido() const {
    if (m_pedidoId < 0 || m_resposta.isEmpty()) return false;
    if (campo(0).trimmed() != m_pedidoTipo) return false;
    bool ok = false;
    if (campo(1).trimmed().toLongLong(&ok) != m_pedidoId || !ok) return false;
    // An absent amount converts to 0 and would match a request for 0 cents; the ok tested in the
    // return below tells the two apart. Administrative requests hold -1 and skip the comparison.
    if (m_pedidoCentavos >= 0 && campo(3).trimmed().toLongLong(&ok) != m_pedidoCentavos) return false;
    return m_pedidoCentavos < 0 || ok;
}

bool TTEF::envia(const QString& cabecalho, const QList<QPair<int, QString>>& campos, bool novaIdentificacao) {
    // Without a new identification the request repeats the last one used; finaliza relies on this
    // for Rede 2.
    if (novaIdentificacao) ++m_id;
    QStringList linhas{arquivo::Linha(0, 0, cabecalho), arquivo::Linha(1, 0, QString::number(m_id))};
    for (const auto& [numero, valor] : campos)
        linhas << arquivo::Linha(numero, 0, valor);
    linhas << arquivo::Linha(999, 999, QStringLiteral("0"));
    const QString pasta = Pasta();
    // An acknowledgement left from an earlier request would answer this one.
    QFile::remove(arquivo::Nome(pasta + QStringLiteral("/resp"), kStatus));
    if (!arquivo::Grava(win::mapPath(QStringLiteral("c:\\") + kArquivo), linhas)) return false;
    if (!arquivo::Grava(pasta + QStringLiteral("/req/") + kArquivo, linhas)) return false;
    return aguardaConfirmacao();
}

bool TTEF::aguardaConfirmacao() {
    const QString resp = Pasta() + QStringLiteral("/resp");
    // One look more than there are waits: 8 attempts at 1000 ms make nine looks over about eight
    // seconds, the last one right after the last wait.
    for (int i = 0; i <= m_tempos.tentativas; ++i) {
        const QString sts = arquivo::Nome(resp, kStatus);
        if (QFile::exists(sts)) {
            QFile::remove(sts);
            return true;
        }
        if (i < m_tempos.tentativas) Aguarda(m_tempos.confirmacaoMs);
    }
    // Nobody took the request: it must not be found later as a new one.
    QFile::remove(win::mapPath(QStringLiteral("c:\\") + kArquivo));
    QFile::remove(arquivo::Nome(Pasta() + QStringLiteral("/req"), kArquivo));
    return false;
}

bool TTEF::ativo() {
    if (envia(QStringLiteral("ATV"), {}, true)) return true;
    // Only Rede 0 and 1 have a program to start here, and only with AutoGP at 1. The second envia
    // brings its own full round of polls, which gives the started program time to come up.
    if (m_autoGP != 1 || m_rede > 1) return false;
    const QString programa = m_rede == 0 ? QStringLiteral("c:\\tef_dial\\tef_dial.exe")
                                         : QStringLiteral("c:\\tef_disc\\tef_disc.exe");
    if (!win::startProgram(win::mapPath(programa), {}, {}, true).ok) return false;
    return envia(QStringLiteral("ATV"), {}, true);
}

bool TTEF::VerificaAtivo() {
    Ocupado o(m_ocupado);
    return o.livre() && ativo();
}

bool TTEF::EnviaTransacao(int Tipo, double Valor) {
    Ocupado o(m_ocupado);
    if (!o.livre()) return false;
    const QString cabecalho = Tipo == 1 ? QStringLiteral("CHQ") : QStringLiteral("CRT");
    QList<QPair<int, QString>> campos{{3, arquivo::Centavos(Valor)}};
    if (m_rede == 2) campos << qMakePair(4, QStringLiteral("0"));
    // Recorded before sending because envia raises m_id to exactly m_id + 1; the two must change
    // together. Activity checks and confirmations also move m_id but leave these three fields
    // alone, so RespondeAoPedido still compares with the transaction.
    m_pedidoTipo = cabecalho;
    m_pedidoId = m_id + 1;
    m_pedidoCentavos = std::llround(Valor * 100.0);
    return envia(cabecalho, campos, true);
}

bool TTEF::EnviaAdministrativo() {
    Ocupado o(m_ocupado);
    if (!o.livre()) return false;
    m_pedidoTipo = QStringLiteral("ADM");
    m_pedidoId = m_id + 1;
    m_pedidoCentavos = -1;
    return envia(m_pedidoTipo, {}, true);
}

void TTEF::ExibeGerenciador(bool) {}

bool TTEF::RespostaPronta() {
    Ocupado o(m_ocupado);
    if (!o.livre()) return false;
    Aguarda(m_tempos.respostaMs);
    // Emptied so that no accessor shows the previous reply during the wait. The new one is read
    // into a local map, and m_resposta stays empty until LeResposta. A call refused above leaves
    // the fields untouched.
    m_resposta.clear();
    // Only a whole reply counts: a client writing the file bit by bit has not answered yet.
    QMap<int, QMap<int, QString>> campos;
    return arquivo::LeArquivo(arquivo::Nome(Pasta() + QStringLiteral("/resp"), kArquivo), campos);
}

QString TTEF::LeResposta(QString& Status) {
    // An unreadable file empties m_resposta, so the status comes out as "". The parameter hides
    // the method of the same name, hence this-> below.
    arquivo::LeArquivo(arquivo::Nome(Pasta() + QStringLiteral("/resp"), kArquivo), m_resposta);
    Status = this->Status();
    return Status;
}

void TTEF::finaliza(const QString& cabecalho) {
    Ocupado o(m_ocupado);
    if (!o.livre()) return;
    QList<QPair<int, QString>> campos{{10, NomeRede()}};
    if (cabecalho == QLatin1String("CNF")) {
        // A confirmation carries one identifying field, 12 for Rede 2 and 27 for the others, even
        // when it is empty. The undo below sends just those of the two that the reply contained.
        campos << (m_rede == 2 ? qMakePair(12, NSU()) : qMakePair(27, Finalizacao()));
    } else {
        if (m_resposta.contains(12)) campos << qMakePair(12, NSU());
        if (m_resposta.contains(27)) campos << qMakePair(27, Finalizacao());
    }
    envia(cabecalho, campos, m_rede != 2);
}

void TTEF::Confirma() {
    finaliza(QStringLiteral("CNF"));
}

void TTEF::NaoConfirma() {
    finaliza(QStringLiteral("NCN"));
}

void TTEF::ApagaResposta() {
    // Only the files go. The fields already read stay in m_resposta, so Confirma and NaoConfirma
    // still have their data afterwards.
    const QString resp = Pasta() + QStringLiteral("/resp");
    QFile::remove(arquivo::Nome(resp, kArquivo));
    QFile::remove(arquivo::Nome(resp, kStatus));
}

} // namespace tef
