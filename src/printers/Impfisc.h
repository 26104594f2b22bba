#pragma once
// The fiscal printer component: every screen that prints a coupon, a reading or a non-fiscal receipt goes
// through it. Each operation runs the path of the selected model: a driver library call, a command string
// sent through a library, or a command file exchanged with an outside program.
#include "platform/ecf/Bibliotecas.h"
#include "platform/rtl/Currency.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <stdexcept>

namespace printers {

enum TECFModel : int {
    teNone,
    teBematech,
    teBematechII,
    teSweda,
    teSchalterSP,
    teSchalter30,
    teYanco,
    teDaruma,
    teUrano,
    teUrano2EFC,
    teDaruma2,
    teElgin,
    teBematech2100,
    teSwedaST120,
    teSwedaS7000,
    teEpson,
    teSwedaST200,
    teUrano1EFC,
};

using TUserEvent = std::function<void(int errorCode, const QString& msgError)>;

// Bad arguments and operations a model does not offer; nothing has been sent.
class EInvalidEntry : public std::runtime_error {
public:
    explicit EInvalidEntry(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// S without any occurrence of the one-character text Ch.
QString RetiraCaractere(const QString& s, const QString& ch);

// The folder of the files the component exchanges with the libraries and the Yanco program (STATUS.RET,
// MP20FI.RET, Y8000.CMD, Y8000.STS): the program's own folder, c:\Sistema under the root, which is where
// a workstation starts the program. Created when missing.
QString PastaTrabalho();

// The model an IMPRESSORA text selects, compared whole and case-sensitively; any other text keeps `atual`.
TECFModel ModeloPorTexto(const QString& impressora, TECFModel atual);
// Every text ModeloPorTexto knows, in its order.
QStringList TextosDeModelo();

// True when Codigo (an Elgin library result) is 1; otherwise shows the printer's own error text.
bool MostraErroElgin(ecf::Elgin& elgin, int Codigo);
// Shows the return code of an IMP32 call; callers call it only for a code other than 0.
void MostraErroUrano(int Codigo);

// The printer's partial totalizers; positions 1 to 31 in this order.
struct TTotalizadores {
    std::array<rtl::Currency, 16> Tributados{};
    rtl::Currency Isencao;
    rtl::Currency NaoIncidencia;
    rtl::Currency Substituicao;
    std::array<rtl::Currency, 9> NaoSujeitos{};
    rtl::Currency Sangria;
    rtl::Currency Suprimento;
    rtl::Currency GrandeTotal;

    // Position 1 to 31 (throws std::out_of_range outside).
    rtl::Currency& Posicao(int posicao);
    rtl::Currency Posicao(int posicao) const;
};

// How the Desconto of an item is to be read.
enum TFormaDesconto : int { fdvalor, fdPercent };

// One item of a fiscal coupon, as the coupon screens hand it to VendeItem.
struct TItemCupom {
    QString Codigo;    // product code (up to 20 characters)
    QString Descricao; // up to 30 characters
    QString Aliquota;  // "II", "FF", "NN", "SR", "T0", "#1".."#9" or the printer's two-digit slot
    rtl::Currency Quantidade;
    rtl::Currency PrecoUnitario;
    rtl::Currency Desconto;   // an amount or a percentage, as the TFormaDesconto passed beside it says
    QString Unidade;          // sent by the Urano EFC models only
    QString PrefixoDescricao; // sent before the description by the Elgin only
};

// The printer's tax-rate slots 1 to 16 in percent (17 means 17.00 %), 0 for an empty slot. Entry 0 holds
// the number of rates on the MP-20 pair and is 0 otherwise.
using TTabelaAliquotas = std::array<float, 17>;
// The Sweda ST120's payment-form names 1 to 20 as "NN-name"; entry 0 and the empty names stay empty.
using TNomesST120 = std::array<QString, 21>;

class TPrgFisc : public QObject {
public:
    // The libraries are not owned; they must outlive the component.
    explicit TPrgFisc(const ecf::Bibliotecas& bibliotecas, QObject* owner = nullptr);
    ~TPrgFisc() override;

    bool Executed() const { return FExecuted; }
    void SetExecuted(bool value) { FExecuted = value; }
    int NumPorta() const { return FNumPorta; }
    // Also the port of the libraries whose calls name none.
    void SetNumPorta(int value);
    TECFModel ECFModel() const { return FECFModel; }
    void SetECFModel(TECFModel value) { FECFModel = value; }
    // Called only when assigned.
    TUserEvent OnError;

    // ---- Driver and port handling, text routines, return checks

    // Porta: 0 to 3 for COM1 to COM4.
    void IniciaDriver(int Porta);
    // False only when the Sweda ST120 port does not open.
    bool AbrePortaSerial(int Porta);
    bool AbrePortaDaruma(int Porta);
    void EncerraDriver(int Porta);
    bool FechaPortaSerial(int Porta);

    // The Elgin printer's last error: the library's result, with Codigo and Texto filled by it.
    int RetornoImpressoraElgin(int& Codigo, QString& Texto);
    // "Erro nº: <code> - <text>"; true when the library answered.
    bool TextoRetornoElgin(QString& Mensagem);
    // True for 1; any other code shows its message. Writes Executed.
    bool VerificaRetornoElgin(int Retorno);

    // Accented letters by their plain ones, for the printers that take no accents.
    static QString RetiraAcentos(const QString& S);

    // ---- Command exchanges per printer family

    // The whole MP-20 command text (ESC "|" NN "|" fields ESC); true when the command FAILED.
    bool EnviaComandoMP20(const QString& Comando);
    // The first line of MP20FI.RET, the data of the last MP-20 reading. A missing file is a communication
    // failure: Executed False, a message, and false.
    bool LeRetornoMP20(QString& Linha);
    // Modo "N" judges Codigo, any other Modo the reply text. True when the printer accepted the command.
    bool VerificaRetornoSchalter(int Codigo, const QString& Resposta, const QString& Modo);
    // Comando: fields separated by "/", the command number first. Writes Y8000.CMD, removes the last
    // Y8000.STS and runs the Yanco program with the port number (1 to 4) as its argument: the setting
    // "Programas/Yanco" (default c:\Sistema\Y8000WIN.EXE), stopped after "Programas/YancoLimiteSegundos"
    // (default 120). Raises EInvalidEntry "Erro ao Executar Comandos" when it cannot run or does not end in
    // time.
    void EnviaComandoYanco(int Porta, const QString& Comando);
    // Reads Y8000.STS into FResposta; true unless the file does not start with "00" (which raises
    // EInvalidEntry) or is missing (Executed False and a message). A printer refusal clears Executed.
    bool LeRetornoYanco();
    // Runs the program with its arguments and waits at most LimiteMs; true when it ran to its end.
    bool ExecutaPrograma(const QString& Programa, const QStringList& Argumentos, int LimiteMs,
                         QString* Erro = nullptr);
    // Fills FAck, FSt1, FSt2 and FErroExtendido and writes Executed: the command was accepted when
    // FRetornoDaruma is 1, the printer acknowledged (ACK 6) and no error bit is set in ST1 or ST2 (low
    // paper and an open coupon in ST1 are states, not errors).
    void LeRetornoDaruma();
    // Comando: bytes in the Western code page ("*34|B4"); kept in FComando. True when it ended with "+".
    bool EnviaComandoST120(const QByteArray& Comando);
    bool LeRespostaST120();
    // "0125" -> "0125-Sem papel!".
    static QString MensagemRetornoST120(const QString& Codigo);

    // ---- MFD receipts and reports, return-code texts

    void RecebimentoNaoFiscalElgin(const QString& Indice, const QString& Valor, const QString& Mensagem,
                                   const QString& FormaPagamento, const QString& Descricao);
    void AbreVinculadoElgin(const QString& Forma, const QString& Valor);
    void UsaVinculadoElgin(const QString& Texto);
    void FechaVinculadoElgin();
    void AbreGerencialElgin(const QString& Indice);
    void UsaGerencialElgin(const QString& Texto);
    void FechaGerencialElgin();
    void AbreVinculadoBematech(const QString& Forma, const QString& Valor, const QString& COO);
    void UsaVinculadoBematech(const QString& Texto);
    void FechaVinculadoBematech();
    void AbreGerencialBematech(const QString& Indice);
    void UsaGerencialBematech(const QString& Texto);
    void FechaGerencialBematech();
    // Only on teSwedaST120. Texto: its first two characters are the payment-form number.
    void AbreVinculadoST120(const QString& Texto, rtl::Currency Valor);
    void UsaVinculadoST120(const QString& Texto);
    void FechaVinculadoST120(const QString& Texto);
    // Judges FRetorno (a BEMAFI32 result): shows its text; writes Executed (True only for 1).
    void VerificaRetornoBematech();
    // Tipo 1 to 8: one CONVECF block read into its block.
    void LeDadosST200(int Tipo);
    // Why the printer refused the last command, in its own words, on the models whose library reports it
    // only as a status (MP-2100, Daruma2); empty on the others, whose refusals already show their text.
    QString MotivoRecusa();
    // The text of the printer's extended error number (ST3 of the MP-2100, the Daruma extended error).
    static QString TextoErroEstendido(int Codigo);
    // Judges FRetorno (an InterfaceEpson result) with the printer's state; writes Executed.
    void VerificaRetornoEpson(const QString& NomeFuncao);
    // The text of an Epson command-result code ("0304" -> "Falta de papel"), either case.
    static QString TextoResultadoEpson(const QString& Codigo);
    // The text of an Epson field-error code, " - Campo com erro: NN" appended for a code other than 0.
    static QString TextoErroCampoEpson(const QString& Codigo, const QString& Campo);

    // ---- Coupon: opening, items and cancellation

    // Opens a fiscal coupon without consumer data. Callers read Executed.
    bool AbreCupom();
    // CasasDecimais: decimals of the unit price, 2 or 3.
    bool VendeItem(TItemCupom Item, TFormaDesconto FormaDesconto, int CasasDecimais);
    // NumeroItem: the item's sequence number on the open coupon.
    bool CancelaItem(int NumeroItem);
    void CancelaCupom();

    // ---- Coupon: subtotal, payments and closing
    // Tipo: "a"/"A" surcharge, "d"/"D" discount (upper case is a percentage on the MP-20 pair). Valor > 0
    // means a surcharge or discount is present.

    bool IniciaFechamentoCupom(QChar Tipo, double Valor);
    bool EfetuaFormaPagamento(const QString& Forma, rtl::Currency Valor);
    // Indice "01" to "50" (MP-20 second generation only).
    void FormaPagamentoIndice(const QString& Indice, const QString& Descricao, rtl::Currency Valor);
    // The close in three steps on the models that have them: the surcharge or discount, the whole payment in
    // form Forma (its name, or its number where the model pays by number), the message. False, Executed
    // False, at the first step refused.
    bool FechaCupomPagoEm(QChar Tipo, const QString& Mensagem, rtl::Currency ValorPago, rtl::Currency Valor,
                          const QString& Forma);
    // A Mensagem beginning with "*" leaves room for a signature on the models that offer it.
    bool TerminaFechamentoCupom(const QString& Mensagem);
    bool FechaCupom(QChar Tipo, const QString& Mensagem, rtl::Currency ValorPago, rtl::Currency Valor);
    bool FechaCupomSweda(const QString& Tipo, const QString& Mensagem, rtl::Currency ValorPago,
                         rtl::Currency Valor, const QString& TextoAdicional, const QString& FormaPagamento);
    bool FechaCupomSchalter(QChar Tipo, const QString& Mensagem, rtl::Currency ValorPago, rtl::Currency Valor,
                            const QString& FormaPagamento);
    // Always false.
    bool FechaCupomElginDaruma(const QString& Tipo, const QString& Mensagem, rtl::Currency ValorPago,
                               rtl::Currency Valor, const QString& FormaPagamento);
    void PagaCupomUrano(const QString& CodMeioPagamento, const QString& NomeMeioPagamento,
                        rtl::Currency Valor);
    void EncerraDocumentoUrano(const QString& TextoPromocional);

    // ---- Configuration and tax rates

    // Param "S" enters daylight saving, "N" leaves it.
    bool HorarioVerao(const QString& Param);
    bool ProgramaMoeda(const QString& Simbolo);
    // Aliquota in percent, below 100; programs the next free slot.
    bool ProgramaAliquota(float Aliquota);
    // The Schalter's slot Indice, whatever the model.
    bool CadAliqSchalter(int Indice, float Aliquota);
    // Writes Executed: False when the rates could not be read.
    void LeAliquotas(TTabelaAliquotas& Tabela);
    // Lista is left as it was when the printer does not answer.
    void LeNomesST120(TNomesST120& Lista);

    // ---- Non-fiscal documents
    // A management report: RelatorioGerencial (once per text), then FechaRelatorioGerencial. A linked
    // receipt: Abre..., Usa... once per line, Fecha... A non-fiscal receipt: AbreComprovanteNaoFiscal,
    // then FechaComprovanteNaoFiscal.

    void RelatorioGerencial(const QString& Texto);
    void FechaRelatorioGerencial();
    // Valor is the amount as text. Indice, the number of the coupon's payment form, only on the Sweda ST120
    // and the Epson (whose receipt opens on it; the Epson's first form when it is no number).
    void AbreComprovanteNaoFiscalVinculado(const QString& Indice, const QString& COO, const QString& Valor);
    bool UsaComprovanteNaoFiscalVinculado(const QString& Texto);
    bool FechaComprovanteNaoFiscalVinculado();
    // The Schalter library, whatever the model; asks the operator for the coupon number. Forma: "03".
    bool AbreVinculadoSchalter(const QString& COO, const QString& Forma, const QString& Valor);
    // The Daruma32 library, whatever the model.
    void AbreVinculadoDaruma(const QString& COO, const QString& Valor);
    // A whole non-fiscal coupon on the Schalter library, whatever the model: the amount in slot Indice,
    // eight lines of at most 40 characters, then Avanco line feeds.
    void CupomNaoFiscalSchalter(const QString& Valor, int Indice, const std::array<QString, 8>& Linhas,
                                int Avanco);
    // A non-fiscal receipt of a payment on BEMAFI32, whatever the model; an empty Mensagem prints "**".
    void RecebimentoNaoFiscalBematech(const QString& Indice, const QString& Valor, const QString& Mensagem);
    bool AbreComprovanteNaoFiscal(const QString& Texto, const QString& Descricao);
    void FechaComprovanteNaoFiscal();

    // ---- Cash drawer, withdrawal and supply, coupon number

    // The number of the current coupon (COO); empty when the MP-20 exchange fails, left as it was when
    // another printer's answer cannot be read.
    void NumeroCupom(QString& COO);
    // Tempo: the drawer pulse of the MP-20 pair.
    bool AcionaGaveta(quint8 Tempo);
    // Tipo "SA" withdrawal or "SU" supply; the MP-20 pair takes any totalizer code. True when the printer
    // took it. Raises EInvalidEntry, sending nothing, on printers that cannot register the movement and for
    // an unknown Tipo or a negative Valor.
    bool SangriaSuprimento(const QString& Tipo, const QString& Descricao, rtl::Currency Valor);

    // ---- Readings and status

    // Totais is left as it was on the models that cannot read their totalizers.
    void LeTotalizadores(TTotalizadores& Totais);
    // Inicio, Fim: dates "dd/mm/yyyy" (Tipo 0) or reduction numbers 0 to 9999 (Tipo 1); Saida: the MP-20
    // output. An interval out of shape raises EInvalidEntry before anything is sent.
    bool LeituraMemoriaFiscal(const QString& Inicio, const QString& Fim, int Tipo, QChar Saida);
    // False when the printer refused the reduction.
    bool ReducaoZ();
    void LeituraX();
    // True when the printer is ready to print.
    bool StatusImpressora();
    // Whether a fiscal coupon is open, on the models whose status says so (MP-2100, Daruma2, Epson): true
    // with Aberto when the printer told; false when it cannot tell or did not answer.
    bool CupomFiscalAberto(bool& Aberto);
    // Judges a Sweda status reply; writes Executed and reports through OnError.
    bool TextoStatus(const QString& Resposta);

private:
    ecf::Bibliotecas lib;
    bool FExecuted = false;
    int FNumPorta = 0;
    TECFModel FECFModel = teNone;

    // ---- Private state: driver and port handling

    int FRetorno = 0;         // last BEMAFI32, InterfaceEpson or CONVECF result
    int FRetornoDaruma = 0;   // last Daruma32 result
    int FRetornoSchalter = 0; // last dll32phi result
    int FPortaUrano = 0;
    // Serial settings; no operation reads them.
    int FBaudRate = 9600;
    quint8 FDataBits = 8;
    quint8 FParity = 0;
    quint8 FStopBits = 0;

    // ---- Private state: command exchanges

    // The tests look at the private state through it.
    friend struct TPrgFiscInspecao;

    QByteArray FComando;  // last Sweda command (at most 803 bytes)
    QString FResposta;    // last Sweda or Schalter reply, the data lines of Y8000.STS
    QString FComandoMP20; // last MP-20 command
    int FErro = 0;        // MP-20 result, or the index of its status text
    QString FStatusMP20;  // last non-empty first line of STATUS.RET
    // The Daruma status after each Daruma32 call.
    int FAck = 0;
    int FSt1 = 0;
    int FSt2 = 0;
    QString FErroExtendido;
    // The ST120 exchange: fields of fixed size, zero-filled.
    int FRetornoSerial = 0;
    QByteArray FRecebido;                // 1,201 bytes: the last packet read
    QByteArray FRespostaST120;           // 95 bytes: last status packet; its code is bytes 4-7
    QByteArray FDadosST120;              // 515 bytes: last register-data packet
    QByteArray FTextoST120;              // 512 bytes: last text packet of commands 44 and 45
    std::array<QString, 20> FNomesST120; // payment-form names, register block B index 4
    QByteArray FBlocoL1;                 // 77 bytes
    QByteArray FBlocoI1;                 // 82 bytes (77 used)
    QByteArray FBlocoS1;                 // 200 bytes (190 used)
    QByteArray FBlocoA4;                 // 54 bytes
    QByteArray FBlocoD4;                 // 64 bytes (60 used)
    QByteArray FBlocoE4;                 // 64 bytes (60 used)
    QByteArray FCabecalhoST120;          // 4 bytes: header of the last packet
    QString FMensagemST120;
    // The CONVECF block reads of the Sweda S7000 and ST200, each block of its fixed size.
    QByteArray FDadosCONVECF;         // 3,021 bytes
    QByteArray FAliquotasST200;       // 150: block 1
    QByteArray FDescricaoFormasST200; // 272: block 2
    QByteArray FAliquotasIndiceST200; // 140: block 3
    QByteArray FTotalizadoresST200;   // 256: block 4
    QByteArray FFormasST200;          // 2,900: block 6
    QByteArray FTotaisVendaST200;     // 603: block 7
    QByteArray FRecebimentosST200;    // 952: block 8
    QByteArray FGerenciaisST200;      // 566: block 5
    // A reply file that is not there: the printer was not reached.
    void FalhaArquivoRetorno(const QString& Arquivo);

    // ---- Private state: coupon

    // Coupon number read when a coupon is opened on the Daruma models.
    QString FNumeroCupom;
    // Sends a command of the older Sweda through SERSWEDA ordinal 2; the reply goes to FResposta.
    void EnviaComandoSweda(const QString& Comando);
    // The one-call close of the models whose libraries close in three steps: surcharge or discount, payment
    // in the first form, message; false, Executed False, at the first step refused.
    bool FechaEmTresPassos(QChar Tipo, const QString& Mensagem, rtl::Currency ValorPago, rtl::Currency Valor);
    // The Schalter closings: surcharge or discount, the payment made by `paga`, message lines of
    // `largura`, end of the transaction made by `encerra`.
    bool FechaSchalter(QChar Tipo, const QString& Mensagem, rtl::Currency Valor, int largura,
                       const std::function<int()>& paga, const std::function<int()>& encerra);

    // ---- Private state: configuration, documents, readings

    // A Yanco command for the port of NumPorta and its reply; true when the printer carried it out.
    bool ComandoYanco(const QString& Comando);
    // The MP-20 fiscal-memory reading goes to the library directly; true when it was transmitted.
    bool TransmiteMP20(const QString& Comando);
    // The older Daruma library after a line or a closing: "Erro:" and its error code when it returned -1,
    // then its reply.
    void RespostaDaruma(int Retorno);
    // The Schalter library's non-zero return code after Prefixo in a message box.
    void ErroSchalter(const QString& Prefixo, int Codigo);
    // The rate text of a percentage: 17.5 -> "1750"; raises from 100 % on, as written or once rounded.
    static QString TextoAliquota(float Aliquota);
    void LeAliquotasUrano(TTabelaAliquotas& Tabela);
};

} // namespace printers
