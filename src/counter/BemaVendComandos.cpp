/*
 * Runs the commands of the counter screen: passing a coupon to a nota or to bloquetos, printing a
 * carnê on request, the down-payment receipt, the bloqueto printout and a few small buttons.
 * Requests to other screens travel as flags and values in core::T_Inicial, set before the other
 * screen is created and withdrawn when there is no screen to take them. For a carnê,
 * SpeedButton3Click asks the operator, EmiteCarneEscolhido collects the conditions, and
 * RotinaDoCarneSolicitado picks the ticket routine. Several of those routines come back to
 * EmiteRecibo1, which works on the current receivables row.
 */
#include "BemaVend.h"

#include "BemaVendRotinas.h"
#include "BuscaCupom.h"
#include "ComandosBalcao.h"
#include "DialogosVenda.h"
#include "core/Auto0000.h"
#include "core/Registry.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/ecf/BibliotecasPrograma.h"
#include "platform/ecf/Elgin.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clock.h"
#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"
#include "platform/win/Process.h"
#include "platform/win/Settings.h"
#include "printers/printfast.h"

#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

#include <functional>

namespace counter {

namespace comandosbalcao {

// A double click anywhere on a list, empty or not.
class CliqueDuplo : public QObject {
public:
    // The list passed as owner becomes the parent, so the filter is destroyed together with it.
    CliqueDuplo(QObject* dono, std::function<void()> acao) : QObject(dono), m_acao(std::move(acao)) {}

protected:
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::MouseButtonDblClick) m_acao();
        // False lets the list handle the event as usual.
        return false;
    }

private:
    std::function<void()> m_acao;
};

// Takes plain numbers so that control bytes can be written in hex; each is narrowed to one byte,
// so values must stay within 0 to 255.
QByteArray bytesElgin(std::initializer_list<int> valores) {
    QByteArray b;
    for (int v : valores)
        b.append(char(v));
    return b;
}

} // namespace comandosbalcao

using namespace comandosbalcao;

void TVenda_balcao::iniciaComandos() {
    // No choice selected, so btnotaClick does nothing until the operator picks one.
    CBEscolha->setCurrentIndex(-1);
    connect(btnota, &QPushButton::clicked, this, [this] { btnotaClick(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    // Mouse events of a list arrive at its viewport, so a filter on the list itself would miss the
    // double click.
    for (QListWidget* lista : {ListBox1, ListBox2})
        lista->viewport()->installEventFilter(new CliqueDuplo(lista, [this] { ListBox1DblClick(); }));
}

// ---------------------------------------------------------------- coupon to nota or bloquetos

void TVenda_balcao::btnotaClick() {
    switch (CBEscolha->currentIndex()) {
    case 0:
        SpeedButton2Click();
        break;
    case 1:
        bloquetosDoCupom();
        break;
    default:
        break;
    }
}

// Has a coupon chosen, by typed number or in a search screen, and opens the nota screen for it.
// The mode and the emptied choice must be in place before the search, because an empty
// CupomEscolhido afterwards is what tells that nothing was chosen.
void TVenda_balcao::SpeedButton2Click() {
    core::TT_Inicial& f = *core::T_Inicial;
    f.CupomParaNota = true;
    f.CupomEscolhido.clear();
    f.CupomControle = 0;
    if (m_opcoes.cupomDigitadoParaNota) {
        cupomDigitado();
    } else {
        // The guarded pointer covers a dialog that is already gone when ShowModal returns; a plain
        // pointer would then be deleted twice.
        QPointer<TFBuscaCupom> busca = vcl::CreateForm<TFBuscaCupom>(this);
        busca->ShowModal();
        if (busca) delete busca.data();
    }
    if (f.CupomEscolhido.isEmpty()) {
        // Nothing chosen: no nota screen will take the mode, so it must not wait for the next one opened.
        f.CupomParaNota = false;
        return;
    }
    // The nota screen takes the coupon; a program without one goes on as if it had closed at once.
    vcl::TForm* nota = core::CreateRegisteredForm(m_opcoes.telaDaNota, core::T_Inicial);
    if (!nota) {
        f.CupomParaNota = false;
        return;
    }
    SetWindowState(vcl::wsMinimized);
    // The screen that asked comes back when the nota screen is done, whichever counter screen it is.
    connect(nota, &QObject::destroyed, this, [tela = QPointer<TVenda_balcao>(this)] {
        // A window the operator has already brought back is left as it is.
        if (tela && tela->WindowState() == vcl::wsMinimized) tela->SetWindowState(vcl::wsMaximized);
    });
    nota->Show();
    CBEscolha->setCurrentIndex(-1);
    Bbtn_abrir->setFocus();
}

void TVenda_balcao::cupomDigitado() {
    core::TT_Inicial& f = *core::T_Inicial;
    // Padding turns 123 into 000123, the form in which the number is looked up. An empty or
    // cancelled entry becomes 000000 and ends here with no coupon chosen.
    const QString numero = vcl::InputBox(QStringLiteral("Número do Cupom."),
                                         QStringLiteral("Entre com o Número do Cupom para Emitir Nota:"), QString())
                               .trimmed()
                               .rightJustified(6, QLatin1Char('0'));
    if (numero == QLatin1String("000000")) return;
    // This workstation's coupon of that number: another printer's coupon may carry the same one.
    bde::Table vendas;
    // A second table object on the same data, so the search does not move the sale shown on the
    // screen.
    vendas.SetDatabaseName(wwtbl_vendas->DatabaseName());
    vendas.SetTableName(wwtbl_vendas->TableName());
    vendas.Open();
    const QVariant controle = vendas.Lookup(QStringLiteral("NRO_NOTA;SER_NOTA;MAQUINA"),
                                            {numero, QStringLiteral("CF"), f.NomeMaquina()},
                                            QStringLiteral("CONTROLE"));
    if (controle.isNull()) {
        vcl::MessageDlg(QStringLiteral("Cupom %1 não Encontrado !!!").arg(numero), vcl::mtWarning, vcl::mbOK);
        return;
    }
    // Number and control key are set together, and only once the coupon was found;
    // SpeedButton2Click tests the number to see whether to go on.
    f.CupomEscolhido = numero;
    f.CupomControle = controle.toInt();
}

// Gives the number of the sale on screen when its series is CF. A closed or empty table, or
// another series, gives an empty string.
QString TVenda_balcao::cupomDaTela() const {
    bde::Table& vendas = *wwtbl_vendas;
    if (!vendas.Active() || vendas.IsEmpty()) return {};
    if (vendas.FieldByName(QStringLiteral("SER_NOTA")).AsString() != QLatin1String("CF")) return {};
    return vendas.FieldByName(QStringLiteral("NRO_NOTA")).AsString();
}

void TVenda_balcao::bloquetosDoCupom() {
    core::TT_Inicial& f = *core::T_Inicial;
    f.BloquetoDoCupom = true;
    // The coupon this screen stands on, not the newest row of the table, which may be another
    // workstation's sale.
    f.CupomEscolhido = cupomDaTela();
    QPointer<vcl::TForm> tela = core::CreateRegisteredForm(QStringLiteral("TImpr_Bloquetos"), this);
    if (tela) {
        tela->Show();
        // Show may already have closed and destroyed the screen, hence the second test of the
        // guarded pointer.
        if (tela) tela->Close();
    }
    // Without the bloqueto screen nobody takes the request; it must not wait for the next one opened.
    f.BloquetoDoCupom = false;
    CBEscolha->setCurrentIndex(-1);
    Bbtn_abrir->setFocus();
}

// ---------------------------------------------------------------- carnê on request

QString TVenda_balcao::PrefixoFirmaCarne() {
    return win::Settings::value(QStringLiteral("Carne/PrefixoFirma")).toString().trimmed();
}

// Prints the carnê of the current sale after asking the operator. It needs installments on screen
// and the EmiteParc setting; without that setting it ends with no message.
void TVenda_balcao::SpeedButton3Click() {
    if (!wwtbl_ctasreceber->Active() || wwtbl_ctasreceber->IsEmpty()) {
        vcl::ShowMessage(QStringLiteral("Cupom Fiscal Não Gerou Prestações!"));
        return;
    }
    if (!ajusteLigado("EmiteParc")) return;
    const QString firma = parametro("RAZAO_SOCIAL");
    const bool laticinio = PerfilLaticinio(firma);
    const QString perguntaElege = QStringLiteral("Emitir Autorização Elegê?");
    // Declining the carnê still offers the authorisation alone, which EmiteElege then prints in a
    // document of its own.
    if (vcl::MessageDlg(QStringLiteral("Emitir CARNÊ?"), vcl::mtConfirmation, vcl::mbYesNo) != vcl::mrYes) {
        EmiteAutorizacao = false;
        if (laticinio && vcl::MessageDlg(perguntaElege, vcl::mtConfirmation, vcl::mbYesNo) == vcl::mrYes) {
            EmiteElege();
            EmiteAutorizacao = true;
        }
        return;
    }
    gravaCabecalhoVenda("MOEDA", QStringLiteral("Carnê"));
    // Must be settled before the carnê is printed: EmiteParcelas and EmiteParcelas2 read it to
    // decide whether to leave their document open for EmiteElege.
    EmiteAutorizacao =
        laticinio && vcl::MessageDlg(perguntaElege, vcl::mtConfirmation, vcl::mbYesNo) == vcl::mrYes;

    EmiteCarneEscolhido(QFile::exists(win::mapPath(QStringLiteral("c:\\Carne.qv"))), true);
    if (EmiteAutorizacao) {
        gravaCabecalhoVenda("TPAGTO", QStringLiteral("Autorização Elegê"));
        EmiteElege();
    }
}

// Gathers the settings and marker files into one record, so the choice of routine is made
// elsewhere from plain values. The two arguments are the conditions the callers decide for
// themselves.
bool TVenda_balcao::EmiteCarneEscolhido(bool carneQv, bool resumoEm2100) {
    SituacaoCarne s;
    s.impressora = impressora();
    s.razaoSocial = parametro("RAZAO_SOCIAL");
    s.cidade = parametro("CIDADE");
    s.prefixoFirma = PrefixoFirmaCarne();
    s.carneQv = carneQv;
    s.resumoEm2100 = resumoEm2100;
    s.naoFiscal = MarcadorSistema(QStringLiteral("NaoFiscal.qv"));
    s.naoFiscalEpson = MarcadorSistema(QStringLiteral("NaoFiscalEpson.qv"));
    s.carneParcela = MarcadorSistema(QStringLiteral("CarneParcela.QV"));
    switch (RotinaDoCarneSolicitado(s)) {
    case RotinaCarne::Parcelas:
        return EmiteParcelas();
    case RotinaCarne::Parcelas1:
        return EmiteParcelas1();
    case RotinaCarne::Parcelas2:
        return EmiteParcelas2();
    case RotinaCarne::NaoFiscal:
        return EmiteParcelasNaoFiscal();
    case RotinaCarne::NaoFiscalEpson:
        return EmiteParcelasNaoFiscalEpson();
    case RotinaCarne::CarneBematech:
        return EmiteCarneBematech();
    }
    return false;
}

void TVenda_balcao::Button5Click() {
    EmiteParcelas1();
}

// ---------------------------------------------------------------- down-payment receipt

void TVenda_balcao::EmiteRecibo1() {
    bde::Table& conta = *wwtbl_ctasreceber;
    if (!conta.Active() || conta.IsEmpty()) return;
    DadosRecibo d;
    d.documento = conta.FieldByName(QStringLiteral("DOCUMENTO")).AsString();
    d.codigo = conta.FieldByName(QStringLiteral("COD_CLIENTE")).AsString();
    d.nome = conta.FieldByName(QStringLiteral("NOM_CLIENTE")).AsString();
    d.valor = conta.FieldByName(QStringLiteral("VALOR")).AsFloat();
    d.vencimento = conta.FieldByName(QStringLiteral("VENCTO")).AsString();
    d.pagamento = conta.FieldByName(QStringLiteral("DT_PAGTO")).AsString();
    d.hoje = rtl::DateToStr(win::Clock::now().date());

    // The text printer takes the receipt alone; the customer's address and the fiscal printer are
    // not needed.
    if (MarcadorSistema(QStringLiteral("NaoFiscalEpson.qv"))) {
        reciboImpressoraTexto(d);
        return;
    }

    // Read without moving the main form's customer, which other steps of the sale stand on.
    bde::Table& clientes = *core::T_Inicial->wwtbl_clientes;
    if (!clientes.Active()) clientes.Open();
    const QVariant endereco =
        clientes.Lookup(QStringLiteral("CODIGO"), {d.codigo}, QStringLiteral("ENDERECO;CIDADE"));
    // Several result fields come back as a list in the order asked for. For an unknown customer
    // the street and city stay blank.
    if (!endereco.isNull()) {
        const QVariantList campos = endereco.toList();
        d.rua = campos.value(0).toString();
        d.cidade = campos.value(1).toString();
    }

    const QString modelo = impressora();
    printers::TPrgFisc& prg = *core::T_Inicial->PrgFisc1;
    // This branch does not return: after the ticket printer, the receipt goes on to the path of
    // the configured fiscal model.
    if (MarcadorSistema(QStringLiteral("NaoFiscal.qv"))) {
        ecf::Elgin& elgin = *ecf::BibliotecasDoPrograma().elgin;
        PreparaTicketElgin(elgin);
        Carne->clear();
        const QStringList linhas = ReciboElginNaoFiscal(d, modelo == QLatin1String("Elgin"));
        Carne->setPlainText(linhas.join(QLatin1Char('\n')));
        printers::MostraErroElgin(
            elgin, elgin.Wind_EnviaBuffer(win::toWestern(linhas.join(QStringLiteral("\r\n")) + "\r\n")));
        const QByteArray corte = bytesElgin({0x1B, 0x77});
        elgin.Wind_EnviaComando(corte, int(corte.size()));
    }

    const QString valor = ValorRecibo(d.valor);
    if (modelo == QLatin1String("Elgin")) {
        const QString texto = ReciboElgin(d);
        prg.RecebimentoNaoFiscalElgin(QStringLiteral("01"), valor, texto, QStringLiteral("ENTRADA"),
                                      d.documento);
        // The second copy needs both the marker file and the operator's consent. It reuses the
        // same text in a management report, which has to be opened, filled and closed in that
        // order.
        if (MarcadorSistema(QStringLiteral("2ViaRecibo.qv")) &&
            vcl::MessageDlg(QStringLiteral("Emitir 2a Via do Recibo?"), vcl::mtConfirmation, vcl::mbYesNo) ==
                vcl::mrYes) {
            gravaCabecalhoVenda("MOEDA", QStringLiteral("Carnê"));
            prg.AbreGerencialElgin(QStringLiteral("05"));
            prg.UsaGerencialElgin(texto);
            prg.FechaGerencialElgin();
        }
        return;
    }
    bde::Table& ajuste = ajusteSist();
    if (!ajuste.Active()) ajuste.Open();
    // Position of the totalizer the receipt is booked under, left empty when the settings table
    // has no row.
    const QString totalizador =
        ajuste.IsEmpty() ? QString() : ajuste.FieldByName(QStringLiteral("PosicaoTotalizador")).AsString();
    if (modelo == QLatin1String("Bematech 2100")) {
        prg.RecebimentoNaoFiscalBematech(totalizador, rtl::FormatFloat(QStringLiteral("###,##0.00"), d.valor),
                                         ReciboBematech2100(d));
        return;
    }

    const QString texto = ReciboFiscal(d);
    core::T_Inicial->PegaTImpFisc();
    bde::Table& p = param();
    // With no port stored yet, port 1 is saved first, so that SetNumPorta below reads a value. An
    // empty table needs a new row, an existing row is edited.
    if (p.IsEmpty() || p.FieldByName(QStringLiteral("IF_PORTA")).IsNull()) {
        if (p.IsEmpty())
            p.Append();
        else
            p.Edit();
        p.FieldByName(QStringLiteral("IF_PORTA")).SetAsInteger(1);
        p.Post();
    }
    prg.SetNumPorta(p.FieldByName(QStringLiteral("IF_PORTA")).AsInteger());
    // This model registers the amount as a cash movement before the receipt is opened; the others
    // read the tax rates instead.
    if (modelo == QLatin1String("Bematech II")) {
        try {
            prg.SangriaSuprimento(totalizador, QStringLiteral("PARCELA"), rtl::Currency::fromDouble(d.valor));
        } catch (const printers::EInvalidEntry& e) {
            // The receipt still goes out; the operator learns the amount was not registered.
            vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        }
    } else {
        prg.LeAliquotas(Aliquotas);
    }
    prg.AbreComprovanteNaoFiscal(texto, QStringLiteral("PARCELA"));
    prg.FechaComprovanteNaoFiscal();
}

void TVenda_balcao::reciboImpressoraTexto(const DadosRecibo& d) {
    printers::TPrintFast& pf = *PrintFast1;
    // The ticket routines open the report and the receipt goes into it; called from elsewhere (the closing
    // on the Elgin model) it prints as a report of its own.
    const bool proprio = !pf.Iniciado();
    // Kept so that both ways out, the failed start and the normal end, can put the shared report
    // component back as it was.
    const bool cabecalho = pf.PageHeader;
    const bool previa = pf.Preview;
    if (proprio) {
        pf.PageHeader = false;
        pf.Preview = false;
        ConfImpr();
        if (!pf.Inicia()) {
            pf.PageHeader = cabecalho;
            pf.Preview = previa;
            return;
        }
    }
    // Runs for a borrowed report too; starting and finishing are left to whoever opened it.
    for (const QString& linha : ReciboImpressoraTexto(d))
        pf.Imprime(QString(), linha, 0, true);
    if (proprio) {
        pf.Finaliza();
        pf.PageHeader = cabecalho;
        pf.Preview = previa;
    }
}

// ---------------------------------------------------------------- bloqueto printout

void TVenda_balcao::EmiteBloqueto() {
    printers::TPrintFast& pf = *PrintFast1;
    pf.PageWidth = 122;
    pf.QtLines = 60;
    pf.PageHeader = false;
    pf.Preview = false;
    ConfImpr();
    if (!pf.Inicia()) return;
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& capa = *f.wwtbl_NotaCapa;
    if (!capa.Active()) capa.Open();
    bde::Table& clientes = *f.wwtbl_clientes;
    if (!clientes.Active()) clientes.Open();
    bde::Table& contas = *wwtbl_ctasreceber;
    // An empty table gives blank text instead of a field read with no row to read from.
    const auto campo = [](bde::Table& t, const char* nome) {
        return t.IsEmpty() ? QString() : t.FieldByName(QLatin1String(nome)).AsString();
    };
    pf.ImprimeCodigo(printers::Comprimido);
    if (contas.Active()) {
        for (contas.First(); !contas.Eof(); contas.Next()) {
            pf.Imprime(QString(), campo(contas, "VENCTO"), 80, true);
            pf.Imprime(QString(), QString(), 0, true);
            const QString data = campo(contas, "DAT_NOTA");
            // The parts run together without blanks: 15/04/2024, 123/1, CF and the date again give
            // "15/04/2024123/1CF15/04/2024".
            pf.Imprime(QString(), data + campo(contas, "DOCUMENTO") + QStringLiteral("CF") + data, 0, true);
            pf.Imprime(QString(), campo(contas, "VALOR"), 80, true);
            // The instructions come from the first row of this table, so the bloquetos share them.
            capa.First();
            for (const char* instrucao : {"BINSTRU_1", "BINSTRU_2", "BINSTRU_3"})
                pf.Imprime(QString(), campo(capa, instrucao), 5, true);
            // A customer not in the register leaves the lines blank rather than another customer's.
            const QVariant cliente = clientes.Lookup(QStringLiteral("CODIGO"), {campo(contas, "COD_CLIENTE")},
                                                     QStringLiteral("NOME;ENDERECO;CIDADE;UF;CEP"));
            const QVariantList c = cliente.isNull() ? QVariantList() : cliente.toList();
            // value(i) on an empty list gives an empty text, so a missing customer needs no test
            // here. The address line does have one, or its separating blanks would still be
            // printed.
            const auto parte = [&c](int i) { return c.value(i).toString(); };
            pf.Imprime(QString(), parte(0), 5, true);
            pf.Imprime(QString(),
                       c.isEmpty() ? QString()
                                   : parte(1) + QStringLiteral("  ") + parte(2) + QStringLiteral(" ") +
                                         parte(3) + QStringLiteral(" ") + parte(4),
                       5, true);
        }
    }
    pf.ImprimeCodigo(printers::FimComprimido);
    // The page is ejected before the report is finished, while it still accepts output.
    pf.SaltaPagina();
    pf.Finaliza();
    vcl::ProcessMessages();
}

void TVenda_balcao::ConfImpr() {
    printers::ConfImpr(*PrintFast1, param());
}

void TVenda_balcao::ConfImpr1() {
    // The general settings go first, because the printer name set next has to replace theirs.
    ConfImpr();
    PrintFast1->PrinterName = printers::pfEpson9pinos;
}

// ---------------------------------------------------------------- drawer, register, lists, stock

void TVenda_balcao::SpeedButton1Click() {
    abreGaveta();
}

void TVenda_balcao::abreGaveta() {
    core::T_Inicial->PrgFisc1->AcionaGaveta(1);
}

void TVenda_balcao::SpeedButton7Click() {
    core::TT_Inicial& f = *core::T_Inicial;
    // Set before the customer screen is created, so it is already there when that screen starts,
    // and taken back if there is none.
    f.CadastroDoCupom = true;
    if (vcl::TForm* tela = core::CreateRegisteredForm(QStringLiteral("TCad_Clientes"), this))
        tela->Show();
    else
        f.CadastroDoCupom = false;
}

// Hides both lists, whichever of them was double-clicked.
void TVenda_balcao::ListBox1DblClick() {
    ListBox1->hide();
    ListBox2->hide();
}

void TVenda_balcao::btestoqueClick() {
    // With the setting on, the stock program is started from its configured path, or from the
    // batch file if none is configured. With it off, the operator gets the notice screen below.
    if (ajusteLigado("Estoque")) {
        const win::StartResult r = win::startConfiguredProgram(
            QStringLiteral("Programas/Estoque"), win::mapPath(QStringLiteral("\\zga\\Estoque.bat")));
        if (!r.ok) vcl::MessageDlg(r.message, vcl::mtWarning, vcl::mbOK);
        return;
    }
    QPointer<TFCaixaFechado> aviso = vcl::CreateForm<TFCaixaFechado>(this);
    aviso->ShowModal();
    if (aviso) delete aviso.data();
}

} // namespace counter
