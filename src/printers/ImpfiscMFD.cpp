// Linked receipts, non-fiscal receipts and management reports of the tape-memory models (Elgin, Bematech
// MP-2100, Sweda ST120), the CONVECF block reads and the texts of the libraries' return codes.
#include "Impfisc.h"

#include "ImpfiscInterno.h"
#include "platform/ecf/Bemafi32.h"
#include "platform/ecf/Convecf.h"
#include "platform/ecf/Elgin.h"
#include "platform/ecf/InterfaceEpson.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/CodePage.h"

#include <iterator>

namespace printers {

namespace {

using interno::bytes;

// The command-result codes of the Epson state reply. Four pairs of codes share a text.
const struct {
    // Four characters with capital hexadecimal letters, the form TextoResultadoEpson brings a code
    // to before comparing. A row written in lower case would never be found.
    const char* codigo;
    // Accented text, decoded with fromUtf8 when looked up, so the source must stay in UTF-8. The
    // "Resultado sem erro" of the first row is also compared literally in VerificaRetornoEpson;
    // changing the wording in one place alone would make that test miss.
    const char* texto;
} ResultadosEpson[] = {
    {"0000", "Resultado sem erro"},
    {"0001", "Erro interno"},
    {"0002", "Erro de inicialização do equipamento"},
    {"0003", "Erro de processo interno"},
    {"0101", "Comando inválido para o estado atual"},
    {"0102", "Comando inválido para o documento atual"},
    {"0106", "Comando aceito somente em modo de intervenção técnica"},
    {"0107", "Comando aceito somente em modo fiscal"},
    {"0108", "Comando não aceito em modo de intervenção técnica"},
    {"0109", "Comando não permitido com a memória de trabalho cheia"},
    {"0201", "Erro no cabeçalho do comando"},
    {"0202", "Comando inválido"},
    {"0203", "Número de campos inválido"},
    {"0204", "Campo com tamanho inválido"},
    {"0205", "Campo com caractere inválido"},
    {"0206", "Campo numérico inválido"},
    {"0207", "Data inválida"},
    {"0208", "Hora inválida"},
    {"0209", "Valor fora da faixa permitida"},
    {"020A", "Campo obrigatório não informado"},
    {"020B", "Separador de campos inválido"},
    {"020C", "Parâmetro de extensão inválido"},
    {"020D", "Sequência do comando inválida"},
    {"020E", "Campo alfanumérico inválido"},
    {"020F", "Tamanho máximo do comando excedido"},
    {"0210", "Verificação de integridade do comando falhou"},
    {"0211", "Tempo de recepção do comando esgotado"},
    {"0212", "Código de extensão não suportado"},
    {"0213", "Família de comando inválida"},
    {"0214", "Indicador de opção inválido"},
    {"0215", "Quantidade de parâmetros excedida"},
    {"0217", "Comando não suportado por este modelo"},
    {"0301", "Erro de hardware"},
    {"0302", "Impressora fora de linha"},
    {"0303", "Erro no mecanismo de impressão"},
    {"0304", "Falta de papel"},
    {"0305", "Pouco papel disponível"},
    {"0306", "Tampa da impressora aberta"},
    {"0307", "Erro no cortador de papel"},
    {"0308", "Erro no sensor de papel"},
    {"0309", "Temperatura da cabeça de impressão fora do limite"},
    {"030E", "Gaveta não disponível"},
    {"0401", "Erro na comunicação com o computador"},
    {"0402", "Erro de paridade na comunicação"},
    {"0501", "Erro na gravação da memória fiscal"},
    {"0502", "Memória fiscal não inicializada"},
    {"0503", "Memória fiscal esgotada"},
    {"0504", "Erro de leitura da memória fiscal"},
    {"0505", "Memória fiscal desconectada"},
    {"0508", "Número de série inválido"},
    {"0509", "Número de série já gravado"},
    {"050D", "Dados do usuário não programados"},
    {"050E", "Dados do usuário já programados"},
    {"050F", "Capacidade de troca de usuário esgotada"},
    {"0510", "Erro na memória de trabalho"},
    {"0513", "Erro na memória de fita detalhe"},
    {"0514", "Memória de fita detalhe esgotada"},
    {"0515", "Memória de fita detalhe não inicializada"},
    {"0516", "Memória de fita detalhe desconectada"},
    {"0517", "Memória de fita detalhe de outro equipamento"},
    {"0518", "Erro de gravação na memória de fita detalhe"},
    {"0519", "Capacidade de alíquotas esgotada"},
    {"051D", "Alíquota já cadastrada"},
    {"051E", "Valor de alíquota inválido"},
    {"051F", "Tipo de alíquota inválido"},
    {"0520", "Identificação da alíquota não cadastrada"},
    {"0521", "Alíquota não pode ser alterada após movimento"},
    {"0601", "Relógio não programado"},
    {"0605", "Data anterior à última gravada"},
    {"0606", "Hora fora da faixa de ajuste permitida"},
    {"0607", "Horário de verão já ativado"},
    {"0608", "Horário de verão não ativado"},
    {"0609", "Ajuste de horário permitido uma vez por dia"},
    {"0701", "Erro de autenticação"},
    {"0702", "Autenticação sem documento"},
    {"0703", "Número máximo de autenticações atingido"},
    {"0704", "Documento para autenticação mal posicionado"},
    {"0801", "Comando inválido com jornada fiscal fechada"},
    {"0802", "Jornada fiscal já aberta"},
    {"0803", "Jornada fiscal de dia anterior aberta"},
    {"0804", "Jornada fiscal deve ser fechada"},
    {"0805", "Redução Z já emitida no dia"},
    {"0806", "Número máximo de reduções Z atingido"},
    {"0807", "Jornada fiscal excedeu o tempo máximo"},
    {"0808", "Leitura X inicial não emitida"},
    {"0809", "Movimento fiscal já iniciado"},
    {"080D", "Data da jornada fiscal inválida"},
    {"080E", "Jornada fiscal sem movimento"},
    {"080F", "Fechamento da jornada fiscal não concluído"},
    {"0901", "Cupom fiscal não aberto"},
    {"0902", "Cupom fiscal já aberto"},
    {"0903", "Itens em excesso"},
    {"0904", "Item não encontrado"},
    {"0905", "Item já cancelado"},
    {"0906", "Cancelamento de item não permitido"},
    {"0907", "Valor do item inválido"},
    {"0908", "Meio de pagamento não encontrado"},
    {"0909", "Quantidade inválida"},
    {"090F", "Preço unitário inválido"},
    {"0910", "Desconto maior que o valor do item"},
    {"0911", "Acréscimo no item não permitido"},
    {"0912", "Desconto no item não permitido"},
    {"0913", "Unidade de medida inválida"},
    {"0914", "Código do produto inválido"},
    {"0915", "Descrição do produto inválida"},
    {"0A01", "Cupom fiscal já totalizado"},
    {"0A02", "Cupom fiscal não totalizado"},
    {"0A03", "Subtotal igual a zero"},
    {"0A04", "Total do cupom inválido"},
    {"0A05", "Valor de pagamento inválido"},
    {"0A06", "Pagamento insuficiente"},
    {"0A07", "Pagamento já finalizado"},
    {"0A08", "Número máximo de pagamentos atingido"},
    {"0A09", "Troco não permitido para o meio de pagamento"},
    {"0A0A", "Meio de pagamento já cadastrado"},
    {"0A0B", "Capacidade de meios de pagamento esgotada"},
    {"0A0C", "Descrição do meio de pagamento inválida"},
    {"0A0E", "Valor de desconto inválido"},
    {"0A0F", "Valor de acréscimo inválido"},
    {"0A11", "Cancelamento de cupom não permitido"},
    {"0A12", "Não há cupom para cancelar"},
    {"0A13", "Cupom fiscal já cancelado"},
    {"0A14", "Tempo para cancelamento esgotado"},
    {"0A15", "Operação não permitida após pagamento"},
    {"0A16", "Operação não permitida antes da subtotalização"},
    {"0A17", "Operação somente permitida após subtotalização"},
    {"0A18", "Operação não permitida após subtotalização"},
    {"0A19", "Mensagem promocional excede o limite de linhas"},
    {"0A1A", "Dados do consumidor inválidos"},
    {"0A1B", "Dados do consumidor já informados"},
    {"0A1C", "CPF ou CNPJ do consumidor inválido"},
    {"0A1D", "Desconto no subtotal não permitido"},
    {"0A1E", "Acréscimo no subtotal não permitido"},
    {"0A1F", "Desconto ou acréscimo já efetuado"},
    {"0A20", "Cancelamento de desconto ou acréscimo não permitido"},
    {"0A21", "Não há desconto ou acréscimo para cancelar"},
    {"0A22", "Valor do desconto excede o subtotal"},
    {"0A23", "Valor total do cupom excede o limite"},
    {"0A24", "Estorno de pagamento não permitido"},
    {"0A25", "Pagamento não encontrado para estorno"},
    {"0A26", "Valor do estorno inválido"},
    {"0A27", "Número do cupom inválido"},
    {"0A28", "Cupom fiscal sem itens"},
    {"0A29", "Fechamento do cupom não permitido"},
    {"0A2A", "Número máximo de linhas de mensagem atingido"},
    {"0A2B", "Vinculação ao cupom fiscal não permitida"},
    {"0E01", "Comprovante não fiscal não aberto"},
    {"0E02", "Comprovante não fiscal já aberto"},
    {"0E03", "Totalizador não fiscal não cadastrado"},
    {"0E04", "Totalizador não fiscal já cadastrado"},
    {"0E05", "Capacidade de totalizadores não fiscais esgotada"},
    {"0E06", "Valor do item não fiscal inválido"},
    {"0E07", "Operação somente permitida após subtotalização"},
    {"0E08", "Comprovante vinculado não aberto"},
    {"0E09", "Comprovante vinculado já aberto"},
    {"0E0A", "Comprovante vinculado não permitido para o meio de pagamento"},
    {"0E0B", "Meio de pagamento não encontrado"},
    {"0E0C", "Número máximo de comprovantes vinculados atingido"},
    {"0E0D", "Relatório gerencial não aberto"},
    {"0E0E", "Relatório gerencial já aberto"},
    {"0E0F", "Relatório gerencial não cadastrado"},
    {"0E10", "Capacidade de relatórios gerenciais esgotada"},
    {"0E11", "Desconto ou acréscimo já efetuado"},
    {"0E12", "Cancelamento de comprovante não fiscal não permitido"},
    {"0E13", "Não há comprovante não fiscal para cancelar"},
    {"0E14", "Itens em excesso"},
    {"0E15", "Item não fiscal não encontrado"},
    {"0E16", "Item não fiscal já cancelado"},
    {"0E17", "Comprovante não fiscal já totalizado"},
    {"0E18", "Comprovante não fiscal não totalizado"},
    {"0E19", "Pagamento do comprovante não fiscal insuficiente"},
    {"0E1A", "Relatório gerencial excede o limite de linhas"},
    {"0E1B", "Tempo de emissão do relatório gerencial esgotado"},
    {"0E1C", "Descrição do totalizador não fiscal inválida"},
    {"0E1D", "Descrição do relatório gerencial inválida"},
    {"0E1E", "Estorno de comprovante vinculado não permitido"},
    {"3001", "Erro de comunicação com a interface"},
    {"3002", "Porta de comunicação não aberta"},
    {"3003", "Porta de comunicação já aberta"},
    {"3004", "Tempo de resposta da impressora esgotado"},
    {"3005", "Resposta da impressora inválida"},
    {"3006", "Erro na abertura da porta de comunicação"},
    {"3007", "Erro na configuração da porta de comunicação"},
    {"300A", "Erro no envio do comando à impressora"},
    {"300B", "Erro na recepção da resposta da impressora"},
    {"300C", "Impressora não responde"},
    {"500C", "Arquivo de configuração não encontrado"},
    {"510A", "Erro na abertura do arquivo de saída"},
    {"510B", "Erro na gravação do arquivo de saída"},
    {"510C", "Erro na leitura do arquivo de entrada"},
    {"800A", "Memória insuficiente na biblioteca"},
    {"800B", "Parâmetro da biblioteca inválido"},
    {"800C", "Função não disponível na biblioteca"},
    {"900C", "Tipo de pagamento não definido"},
};
// Stops the build when a row is lost or added by accident; a deliberate change to the table must
// update the number along with it.
static_assert(std::size(ResultadosEpson) == 194);

} // namespace

// ---- Elgin

void TPrgFisc::RecebimentoNaoFiscalElgin(const QString& Indice, const QString& Valor, const QString& Mensagem,
                                         const QString& FormaPagamento, const QString& /*Descricao*/) {
    // Every call is made and judged in turn; Executed tells whether all of them were taken.
    bool ok = VerificaRetornoElgin(lib.elgin->Elgin_AbreRecebimentoNaoFiscalMFD({}, {}, {}));
    // The call stands to the left of ok on purpose: with ok first, the short circuit would skip
    // the remaining calls after one refusal. If opening is refused and this call is accepted, true
    // && false still leaves ok false.
    ok = VerificaRetornoElgin(lib.elgin->Elgin_EfetuaRecebimentoNaoFiscalMFD(bytes(Indice), bytes(Valor))) &&
         ok;
    // The payment carries the same Valor as the receipt, so a single form of payment settles it in
    // full.
    ok = VerificaRetornoElgin(lib.elgin->Elgin_EfetuaFormaPagamento(bytes(FormaPagamento), bytes(Valor))) &&
         ok;
    // The closing message is cut to 384 characters before the conversion to bytes; a longer text
    // loses its end and the receipt is still closed.
    ok = VerificaRetornoElgin(lib.elgin->Elgin_TerminaFechamentoCupom(bytes(Mensagem.left(384)))) && ok;
    // Written after the last call, from the four verdicts together, so an accepted closing cannot
    // hide an earlier refusal.
    FExecuted = ok;
}

// First step of a linked receipt: open, then UsaVinculadoElgin for the text, then
// FechaVinculadoElgin. The third argument goes empty, where the Bematech counterpart passes the
// COO. The outcome is judged by VerificaRetornoElgin and not returned.
void TPrgFisc::AbreVinculadoElgin(const QString& Forma, const QString& Valor) {
    VerificaRetornoElgin(lib.elgin->Elgin_AbreComprovanteNaoFiscalVinculado(bytes(Forma), bytes(Valor), {}));
}

// Sends text to the receipt AbreVinculadoElgin opened, so it belongs between the opening and the
// closing.
void TPrgFisc::UsaVinculadoElgin(const QString& Texto) {
    VerificaRetornoElgin(lib.elgin->Elgin_UsaComprovanteNaoFiscalVinculado(bytes(Texto)));
}

// Ends the linked receipt. It has its own library call, unlike on the Bematech, where receipt and
// report share one.
void TPrgFisc::FechaVinculadoElgin() {
    VerificaRetornoElgin(lib.elgin->Elgin_FechaComprovanteNaoFiscalVinculado());
}

// Opens the management report chosen by Indice. UsaGerencialElgin and FechaGerencialElgin carry no
// index and so work on the report opened here.
void TPrgFisc::AbreGerencialElgin(const QString& Indice) {
    VerificaRetornoElgin(lib.elgin->Elgin_AbreRelatorioGerencialMFD(bytes(Indice)));
}

// The text goes in one piece, without a cut to a maximum length here; a limit of the library has
// to be respected by the caller.
void TPrgFisc::UsaGerencialElgin(const QString& Texto) {
    VerificaRetornoElgin(lib.elgin->Elgin_UsaRelatorioGerencialMFD(bytes(Texto)));
}

// Closes the report opened by AbreGerencialElgin, with a different library call from the one that
// closes a linked receipt.
void TPrgFisc::FechaGerencialElgin() {
    VerificaRetornoElgin(lib.elgin->Elgin_FechaRelatorioGerencial());
}

// 1 is success and returns at once, without a query or a box. For any other code the library is
// asked for the details of its last error, so no other Elgin call may come between the failed
// command and this one.
bool MostraErroElgin(ecf::Elgin& elgin, int Codigo) {
    if (Codigo == 1) return true;
    int numero = 0;
    // The library writes into this buffer, so it must have its full size beforehand. What it
    // leaves unused is blank or follows a zero byte; textoDoBuffer cuts at the zero and trimmed()
    // drops the blanks.
    QByteArray texto(100, ' ');
    elgin.Elgin_RetornoImpressora(numero, texto);
    // The number shown is the one the printer reported, not Codigo, which merely told that the
    // call had failed.
    vcl::MessageBox(QStringLiteral("Erro Nº ") + QString::number(numero) + QLatin1Char('\n') +
                        interno::textoDoBuffer(texto).trimmed(),
                    QStringLiteral("Erro"), vcl::MB_OK | vcl::MB_ICONERROR);
    return false;
}

// Has no table of texts: code 5 shows "Erro! Retorno: 5". It does not test for success, so the
// caller must leave 0 out, as aceitoUrano does.
void MostraErroUrano(int Codigo) {
    vcl::MessageDlg(QStringLiteral("Erro! Retorno: ") + QString::number(Codigo), vcl::mtWarning, vcl::mbOK);
}

// ---- Bematech MP-2100

void TPrgFisc::AbreVinculadoBematech(const QString& Forma, const QString& Valor, const QString& COO) {
    // FRetorno is how the result travels: VerificaRetornoBematech takes no argument and judges
    // whatever was stored last. Each Bematech method here therefore stores the answer first and
    // checks it right after, with no other call in between.
    FRetorno =
        lib.bemafi32->Bematech_FI_AbreComprovanteNaoFiscalVinculado(bytes(Forma), bytes(Valor), bytes(COO));
    VerificaRetornoBematech();
}

// Adds text to the linked receipt opened by AbreVinculadoBematech. Executed is set anew on each
// call, so a caller sending several texts must look at it after each one.
void TPrgFisc::UsaVinculadoBematech(const QString& Texto) {
    FRetorno = lib.bemafi32->Bematech_FI_UsaComprovanteNaoFiscalVinculado(bytes(Texto));
    VerificaRetornoBematech();
}

void TPrgFisc::FechaVinculadoBematech() {
    // The library closes a linked receipt with its report-closing call.
    FRetorno = lib.bemafi32->Bematech_FI_FechaRelatorioGerencial();
    VerificaRetornoBematech();
}

// Opens the report chosen by Indice; the text and closing methods that follow carry no index. The
// order is open, text, close, as for the linked receipt.
void TPrgFisc::AbreGerencialBematech(const QString& Indice) {
    FRetorno = lib.bemafi32->Bematech_FI_AbreRelatorioGerencialMFD(bytes(Indice));
    VerificaRetornoBematech();
}

// Uses the report call and not the linked-receipt one: the two kinds of document share their
// closing in this library, but not their opening or their text.
void TPrgFisc::UsaGerencialBematech(const QString& Texto) {
    FRetorno = lib.bemafi32->Bematech_FI_UsaRelatorioGerencialMFD(bytes(Texto));
    VerificaRetornoBematech();
}

void TPrgFisc::FechaGerencialBematech() {
    // The same library call as in FechaVinculadoBematech, so a change to how documents are closed
    // must be made in both methods.
    FRetorno = lib.bemafi32->Bematech_FI_FechaRelatorioGerencial();
    VerificaRetornoBematech();
}

// Turns FRetorno into Executed and, for a known code, a message on the screen. Nothing is thrown
// or returned, so callers go by Executed or by FRetorno itself, as ReducaoZ does.
void TPrgFisc::VerificaRetornoBematech() {
    static const struct {
        int codigo;
        const char* texto;
    } tabela[] = {
        {-1, "Erro de Execução na Função. Verifique!"},
        {-2, "Parâmetro Inválido !"},
        {-3, "Alíquota não programada !"},
        {-4, "Arquivo BemaFI32.INI não encontrado. Verifique!"},
        {-5, "Erro ao Abrir a Porta de Comunicação"},
        {-6, "Impressora Desligada ou Desconectada"},
        {-7, "Banco Não Cadastrado no Arquivo BemaFI32.ini"},
        {-8, "Erro ao Criar ou Gravar no Arquivo Retorno.txt ou Status.txt"},
        {-18, "Não foi possível abrir arquivo INTPOS.001 !"},
        {-19, "Parâmetros diferentes !"},
        {-20, "Transação cancelada pelo Operador !"},
        {-21, "A Transação não foi aprovada !"},
        {-22, "Não foi possível terminal a Impressão !"},
        {-23, "Não foi possível terminal a Operação !"},
        {-24, "Forma de pagamento não programada."},
        {-25, "Totalizador não fiscal não programado."},
        {-26, "Transação já Efetuada !"},
        {-28, "Não há Informações para serem Impressas !"},
    };
    // The library answers 1 for a command carried out; anything else must not read as done.
    FExecuted = FRetorno == 1;
    // Searched by value because the codes have gaps (-9 to -17 and -27 have no row). -6 shows the
    // printer as switched off or disconnected; a code without a row, such as 0, lowers Executed
    // without a message, and 1 matches nothing and passes in silence.
    for (const auto& linha : tabela)
        if (linha.codigo == FRetorno) {
            vcl::ShowMessage(QString::fromUtf8(linha.texto));
            return;
        }
}

// ---- Sweda ST120 linked receipts

void TPrgFisc::AbreVinculadoST120(const QString& Texto, rtl::Currency Valor) {
    // With another model nothing is sent and Executed keeps its earlier value, so it says nothing
    // about this call. From Texto only the first two characters enter the command; the amount
    // follows with two decimals, after another bar.
    if (FECFModel != teSwedaST120) return;
    // A refused receipt must not read as printed: the caller looks at Executed.
    FExecuted = EnviaComandoST120("*50|" + bytes(Texto.left(2)) + "|" +
                                  bytes(rtl::FormatFloat(QStringLiteral("0.00"), Valor.toDouble())));
}

void TPrgFisc::UsaVinculadoST120(const QString& Texto) {
    // Same guard as in the opening: on another model the call does nothing and leaves Executed
    // alone.
    if (FECFModel != teSwedaST120) return;
    // The text is the last field and goes as it is. Bars part the fields of these commands, and
    // none is replaced here.
    FExecuted = EnviaComandoST120("*25|" + bytes(Texto));
}

void TPrgFisc::FechaVinculadoST120(const QString& Texto) {
    // Guarded like the other two steps, so the three can be called in turn without testing the
    // model first.
    if (FECFModel != teSwedaST120) return;
    // The closing puts Texto between two bars and ends with a fixed "2". Executed is set again
    // here, so a refusal while the text was being sent must be looked at before this call.
    FExecuted = EnviaComandoST120("*07|" + bytes(Texto) + "|2");
}

// ---- CONVECF block reads

void TPrgFisc::LeDadosST200(int Tipo) {
    // Cleared first so that the code of an earlier read does not remain when Tipo matches no row
    // or its row stores the answer elsewhere.
    FRetornoSerial = 0;
    // All the rows read into the one buffer FDadosCONVECF and then copy it to a block of their
    // own. The copy is what lets a block outlive the next read, which overwrites the shared
    // buffer.
    ecf::Convecf& c = *lib.convecf;
    // The copy never runs past the block, whatever the row's count says.
    switch (Tipo) {
    case 1:
        // This row keeps the library's answer in FRetorno, while the others use FRetornoSerial.
        FRetorno = c.ECF_RetornoAliquotas(FDadosCONVECF);
        // copiaBloco zero-fills what the copy does not reach, so no bytes of an earlier, longer
        // answer remain at the end of the block.
        interno::copiaBloco(FAliquotasST200, FDadosCONVECF, 300);
        break;
    case 2:
        FRetornoSerial = c.ECF_VerificaDescricaoFormasPagamento(FDadosCONVECF);
        interno::copiaBloco(FDescricaoFormasST200, FDadosCONVECF, 300);
        break;
    case 3:
        FRetornoSerial = c.ECF_LerAliquotasComIndice(FDadosCONVECF);
        interno::copiaBloco(FAliquotasIndiceST200, FDadosCONVECF, 300);
        break;
    case 4:
        FRetornoSerial = c.ECF_VerificaTotalizadoresNaoFiscaisEx(FDadosCONVECF);
        interno::copiaBloco(FTotalizadoresST200, FDadosCONVECF, 300);
        break;
    case 5:
        FRetornoSerial = c.ECF_VerificaRelatorioGerencialProgMFD(FDadosCONVECF);
        interno::copiaBloco(FGerenciaisST200, FDadosCONVECF, 300);
        break;
    case 6:
        FRetornoSerial = c.ECF_VerificaFormasPagamento(FDadosCONVECF);
        // The limit of each row is the number of bytes wanted from the shared buffer: 3016 here
        // and for the receipts of type 8, 620 for the sales totals, 300 for the first five.
        interno::copiaBloco(FFormasST200, FDadosCONVECF, 3016);
        break;
    case 7:
        FRetornoSerial = c.ECF_TotaisVenda(FDadosCONVECF);
        interno::copiaBloco(FTotaisVendaST200, FDadosCONVECF, 620);
        break;
    case 8:
        FRetornoSerial = c.ECF_VerificaRecebimentoNaoFiscalMFD(FDadosCONVECF);
        interno::copiaBloco(FRecebimentosST200, FDadosCONVECF, 3016);
        break;
    // An unknown Tipo asks the library nothing, and the blocks keep what they had.
    default:
        break;
    }
}

// ---- Epson

QString TPrgFisc::TextoResultadoEpson(const QString& Codigo) {
    // Brought to the form of the table: " 020a" becomes "020A". Without the capitals, codes with a
    // letter would not be found.
    const QString codigo = Codigo.trimmed().toUpper();
    // A plain search from the top, which needs no order in the table; were a code entered twice,
    // the first row would win.
    for (const auto& linha : ResultadosEpson)
        if (codigo == QLatin1String(linha.codigo)) return QString::fromUtf8(linha.texto);
    // Also the answer for an empty code, as no row has one.
    return QStringLiteral("Erro desconhecido");
}

QString TPrgFisc::TextoErroCampoEpson(const QString& Codigo, const QString& Campo) {
    // The code is the index into this list, so rows must keep their place and a new text can only
    // go at the end.
    static const char* const textos[] = {
        "Campos sem erro.",
        "Campo deve ser um ponteiro para string.",
        "String com data inválida.",
        "String com hora inválida.",
        "String não está vazia ou contém data inválida.",
        "String não está vazia ou contém hora inválida.",
        "String não pode ser vazia.",
    };
    bool ok = false;
    // Read as a decimal number, "05" being 5, unlike the result codes, which are compared as text
    // because they may hold letters.
    const int codigo = Codigo.trimmed().toInt(&ok);
    // Code 0 means no field was at fault, so the text goes out without the field number.
    if (ok && codigo == 0) return QString::fromUtf8(textos[0]);
    // Codes 1 to 6 have a text; the bounds are tested before indexing, so a text that is no
    // number, a negative or anything from 7 up gives "Erro não mapeado.". Code "05" with field
    // "03" gives "String não está vazia ou contém hora inválida. - Campo com erro: 03".
    const QString texto = ok && codigo > 0 && codigo < int(std::size(textos))
                              ? QString::fromUtf8(textos[codigo])
                              : QStringLiteral("Erro não mapeado.");
    return texto + QStringLiteral(" - Campo com erro: ") + Campo;
}

// Must be called straight after a command whose result was stored in FRetorno. It asks for the
// printer state and counts the command as done only when both that query and the command answered
// 0. NomeFuncao serves solely as the heading of the message.
void TPrgFisc::VerificaRetornoEpson(const QString& NomeFuncao) {
    QByteArray estado(20, ' ');
    const int r = lib.interfaceEpson->EPSON_Obter_Estado_Impressora(estado);
    const bool falhou = r != 0 || FRetorno != 0;
    // A refused command must not read as done to the callers, which only look at Executed.
    FExecuted = !falhou;
    if (!falhou) return;
    // Without a state there is nothing to decode, so the message is reduced to the name of the
    // function that failed.
    if (r != 0) {
        vcl::ShowMessage(NomeFuncao);
        return;
    }
    // Padded to 20 characters so that the fixed positions below exist even if the library
    // shortened the buffer.
    const QString e = win::fromWestern(estado.leftJustified(20, ' '));
    // Places in the reply: 0 and 1 the field error, 2 and 3 the number of the field, 16 to 19 the
    // result of the command. CupomFiscalAberto reads the fiscal state from 12 to 15 of the same
    // reply.
    const QString resultado = TextoResultadoEpson(e.mid(16, 4));
    // The command failed but the printer holds no error for it: there is nothing to explain, so no
    // message is shown. Executed was already lowered above and stays so.
    if (resultado == QLatin1String("Resultado sem erro")) return;
    vcl::ShowMessage(NomeFuncao + QLatin1Char('\n') + TextoErroCampoEpson(e.mid(0, 2), e.mid(2, 2)) +
                     QLatin1Char('\n') + resultado);
}

QString TPrgFisc::TextoErroEstendido(int Codigo) {
    // The code is the index, 0 to 18. The empty rows 6 to 9 hold the place of codes without a
    // text; removing them would shift the texts from 10 on.
    static const char* const textos[] = {
        "",
        "Fim de papel",
        "Impressora fora de linha",
        "Erro ao abrir a porta de comunicação",
        "Tempo de resposta esgotado",
        "Comando recusado pela impressora",
        "",
        "",
        "",
        "",
        "Comando inválido para o estado atual",
        "Parâmetro inválido",
        "Alíquota não programada",
        "Forma de pagamento não programada",
        "Tabela cheia",
        "Redução Z pendente",
        "Redução Z do dia já emitida",
        "Falha ao gravar o estado da impressora",
        "Arquivo de estado da impressora danificado",
    };
    // Zero or less means there is no reason to give, and the empty text tells the caller so. It
    // also keeps a negative code from being used as an index.
    if (Codigo <= 0) return {};
    const QString texto = Codigo < int(std::size(textos)) ? QString::fromUtf8(textos[Codigo]) : QString();
    // Codes with an empty row and codes past the table end alike: 7 gives "Erro 7 da impressora"
    // and 25 "Erro 25 da impressora", while 15 gives "Redução Z pendente".
    return texto.isEmpty() ? QStringLiteral("Erro %1 da impressora").arg(Codigo) : texto;
}

// Gives the printer's own reason for a refusal on the two models that supply one, and an empty
// text otherwise. It reports the state at the moment of the call, so it should come before another
// command is sent.
QString TPrgFisc::MotivoRecusa() {
    int codigo = 0;
    switch (FECFModel) {
    case teBematech2100: {
        int ack = 0, st1 = 0, st2 = 0, st3 = 0;
        // A failed query leaves the reason unknown, so the result is empty rather than a text made
        // from the zeros the variables started with.
        if (lib.bemafi32->Bematech_FI_RetornoImpressoraMFD(ack, st1, st2, st3) != 1) return {};
        codigo = st3;
        break;
    }
    case teDaruma2:
        // This model is not asked again: the code comes from the text kept in FErroExtendido. Text
        // that is not a number converts to 0 and so ends as an empty reason.
        codigo = FErroExtendido.trimmed().toInt();
        break;
    default:
        return {};
    }
    return TextoErroEstendido(codigo);
}

} // namespace printers
