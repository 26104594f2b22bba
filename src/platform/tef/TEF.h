#pragma once
// Card payment through the card-payment client of the workstation: requests and replies exchanged as text
// files in the client's folder, lines "NNN-NNN = value" (field, occurrence, value from column 11), the last
// one "999-999 = 0".
//   request:         c:\IntPos.001, then <folder>\req\IntPos.001 (each written whole, renamed into place)
//   acknowledgement: <folder>\resp\IntPos.Sts (deleted when seen)
//   reply:           <folder>\resp\IntPos.001
// The folder follows Rede: 0 c:\tef_dial, 1 c:\tef_disc, 2 c:\webpos. Every wait runs a local event loop on
// a timer, so the screen keeps repainting and taking clicks meanwhile; an operation asked for while another
// one waits does nothing and reports false.
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

namespace tef {

struct TemposTEF {
    int respostaMs = 400;                 // each poll of RespostaPronta
    int confirmacaoMs = 1000;             // each poll for the client's acknowledgement
    int tentativas = 8;                   // acknowledgement polls before a request is given up
    int limiteRespostaMs = 5 * 60 * 1000; // how long a screen waits for a reply at most
};

// Lets window messages run for ms milliseconds (a local event loop ended by a timer).
void Aguarda(int ms);

class TTEF : public QObject {
public:
    explicit TTEF(QObject* owner = nullptr);
    ~TTEF() override;

    // What new components start with (tests shorten them).
    static TemposTEF& TemposPadrao();
    TemposTEF& Tempos() { return m_tempos; }

    int Rede() const { return m_rede; }
    void SetRede(int rede) { m_rede = rede; }
    // 1: a client that does not answer the activity check is started and asked again.
    int AutoGP() const { return m_autoGP; }
    void SetAutoGP(int valor) { m_autoGP = valor; }

    // "ATV"; true when the client acknowledged it.
    bool VerificaAtivo();
    // Tipo 0 "CRT" (card), 1 "CHQ" (cheque), with the amount; true when acknowledged.
    bool EnviaTransacao(int Tipo, double Valor);
    // "ADM"; true when acknowledged.
    bool EnviaAdministrativo();
    // Restores or hides the client's own window. The clients we run have no window to restore: no-op.
    void ExibeGerenciador(bool Mostrar);
    // Waits one reply poll, empties the reply fields and tells whether a whole reply is in the folder.
    bool RespostaPronta();
    // Reads the reply into the reply fields; Status gets its status (and so does the result).
    QString LeResposta(QString& Status);
    // "CNF" / "NCN" for the transaction in the reply fields.
    void Confirma();
    void NaoConfirma();
    // Deletes the reply and the status file of the current folder.
    void ApagaResposta();

    // Reply fields.
    QString Status() const;
    double Valor() const;
    QString NomeRede() const { return campo(10); }
    QString NSU() const { return campo(12); }
    QString Finalizacao() const { return campo(27); }
    int QtdLinhas() const;
    // 1-based; quotes taken off, an empty quoted line is one blank.
    QString Linhas(int i) const;
    QString Mensagem() const { return campo(30); }
    QString Campo(int numero, int ocorrencia = 0) const { return campo(numero, ocorrencia); }

    // True when the reply read answers the last transaction or administrative request: same request kind
    // and identification and, for a transaction, the same amount. A reply left from any other request is
    // no answer to this one.
    bool RespondeAoPedido() const;

    // The exchange folder of the current Rede, on this machine.
    QString Pasta() const;
    // The identification the next request gets.
    qint64 ProximaIdentificacao() const { return m_id + 1; }

private:
    QString campo(int numero, int ocorrencia = 0) const;
    bool envia(const QString& cabecalho, const QList<QPair<int, QString>>& campos, bool novaIdentificacao);
    bool aguardaConfirmacao();
    bool ativo();
    void finaliza(const QString& cabecalho);

    TemposTEF m_tempos;
    int m_rede = 0;
    int m_autoGP = 0;
    qint64 m_id = 0;
    bool m_ocupado = false;
    // The last CRT/CHQ/ADM sent: kind, identification, amount in cents (-1 for none).
    QString m_pedidoTipo;
    qint64 m_pedidoId = -1;
    qint64 m_pedidoCentavos = -1;
    QMap<int, QMap<int, QString>> m_resposta;
};

// The request and reply files, shared with the card-payment client of tools/.
namespace arquivo {
// "003-000 = 1250"
QString Linha(int numero, int ocorrencia, const QString& valor);
// Fields by number and occurrence; false when the text is no whole exchange file (no "999-999" line).
bool Le(const QStringList& linhas, QMap<int, QMap<int, QString>>& campos);
bool LeArquivo(const QString& caminho, QMap<int, QMap<int, QString>>& campos);
// Written aside and renamed into place, lines ended by CR LF.
bool Grava(const QString& caminho, const QStringList& linhas, QString* erro = nullptr);
// The file of the folder with that name in any case; the name as given when none.
QString Nome(const QString& pasta, const QString& nome);
// Amount in cents as the exchange writes it: 12.5 -> "1250", 0.05 -> "5".
QString Centavos(double valor);
} // namespace arquivo

} // namespace tef
