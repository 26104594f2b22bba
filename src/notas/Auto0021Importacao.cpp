// The documents the sale screen turns into notas: an order or service order ("Importação Pedido/O.S.", typed
// on the access page or asked for by the order screens and the main form's import commands), and a fiscal
// coupon picked at the counter sale.
#include "Auto0021.h"

#include "Auto0021Rotinas.h"
#include "NotaDoPedido.h"
#include "core/Auto0000.h"
#include "core/NumeroNota.h"
#include "core/Validac.h"
#include "core/ValidacCalculos.h"
#include "core/ValidacLancamentos.h"
#include "core/VerSenha.h"
#include "core/controls/CoreErrors.h"
#include "core/controls/Feedback.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Calendar.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Clock.h"
#include "reports/SelecaoRelatorio.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace notas {

using namespace vendadevol;

namespace {

void avisaImportacao(const QString& texto) {
    vcl::MessageDlg(texto, vcl::mtWarning, vcl::mbOK);
}

// A refusal of the import: its message and the box where the cursor goes.
struct Recusa {
    QString mensagem;
    QWidget* campo = nullptr;
};

// The order's row read again from the disk: the screen's cursor may hold what it read before another
// workstation marked it.
QString geradoNoDisco(const QString& pedido) {
    bde::Table t;
    t.SetDatabaseName(QStringLiteral("KALMIRO"));
    t.SetTableName(QStringLiteral("ACADPEDD.DB"));
    t.Open();
    return t.Lookup(QStringLiteral("CODIGO"), {pedido}, QStringLiteral("GERADO")).toString().trimmed();
}

bool notaExiste(const QString& numero, const QString& serie) {
    bde::Table t;
    t.SetDatabaseName(QStringLiteral("KALMIRO"));
    t.SetTableName(QStringLiteral("VENDDEVO.DB"));
    t.Open();
    return t.Locate(QStringLiteral("NRO_NOTA;SER_NOTA"), {numero, serie});
}

// The document of that control number, made from that order, as the disk has it.
bool documentoGravado(int controle, const QString& pedido) {
    bde::Table t;
    t.SetDatabaseName(QStringLiteral("KALMIRO"));
    t.SetTableName(QStringLiteral("VENDDEVO.DB"));
    t.Open();
    return t.Lookup(QStringLiteral("CONTROLE"), {controle}, QStringLiteral("PEDD_IMP")).toString() == pedido;
}

// The place of a customer's state and payment in a list of fiscal codes ("AvistaRS", "AprazoRS",
// "AvistaFORA", "AprazoFORA").
int indiceDoCfop(const QString& uf, bool aPrazo) {
    return (uf == QLatin1String("RS") ? 0 : 2) + (aPrazo ? 1 : 0);
}

} // namespace

void TVenda_devol::iniciaImportacao() {
    aoSair(Edit_Pedd, [this] { Edit_peddExit(); });
    Edit_Pedd->OnCloseUp = [this](bool) { Edit_PeddCloseUp(); };
    Edit_cfop->OnCloseUp = [this](bool) { Edit_cfopCloseUp(); };
}

// ---------------------------------------------------------------- the process on the access page

void TVenda_devol::preparaImportacao() {
    for (vcl::TwwDBLookupComboDlg* c : {Edit_Pedd, Edit_cfop}) {
        c->clear();
        c->setEnabled(true);
    }
    MEdit_dtnota->setEnabled(true);
    MEdit_dtnota->SetText(win::Clock::today().toString(QStringLiteral("dd/MM/yyyy")));
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{MEdit_serie, Edit_nota}) {
        e->clear();
        e->setEnabled(true);
    }
    MEdit_serie->SetText(QString());
    abre(*wwtbl_pedidos);
    wwtbl_pedidos->Refresh();
    foca(Edit_Pedd);
}

void TVenda_devol::Edit_PeddCloseUp() {
    if (wwtbl_pedidos->Active() && !wwtbl_pedidos->IsEmpty())
        Edit_Pedd->setText(texto(*wwtbl_pedidos, "CODIGO"));
    foca(Edit_Pedd);
}

void TVenda_devol::Edit_cfopCloseUp() {
    bde::Table& cfops = *core::T_Inicial->wwTbl_cfop;
    if (cfops.Active() && !cfops.IsEmpty()) Edit_cfop->setText(texto(cfops, "CODIGO"));
    foca(Edit_cfop);
}

void TVenda_devol::Edit_peddExit() {
    if (m_processo != ImportacaoPedido || Edit_Pedd->text().trimmed().isEmpty()) return;
    const QString codigo = codigo6(Edit_Pedd->text().trimmed());
    Edit_Pedd->setText(codigo);
    // Left again with the same order (the focus passing through on the way to "&Grava"): its code stands.
    if (codigo == m_pedidoProposto && !Edit_cfop->text().trimmed().isEmpty()) return;
    bde::Table& pedidos = *wwtbl_pedidos;
    abre(pedidos);
    if (!pedidos.Locate(QStringLiteral("CODIGO"), {codigo})) {
        avisaImportacao(QStringLiteral("Pedido não Cadastrado"));
        foca(Edit_Pedd);
        return;
    }
    // The fiscal code proposed for the order's customer and payment.
    abre(*Cliente);
    const QString uf =
        Cliente->Lookup(QStringLiteral("Codigo"), {texto(pedidos, "CLIENTE")}, QStringLiteral("UF"))
            .toString();
    const bool aPrazo = !texto(pedidos, "FORM_PAGTO").isEmpty();
    QString proposto = !m_opcoes.cfopDoPedido.isEmpty()  ? m_opcoes.cfopDoPedido
                       : m_processo != ImportacaoPedido ? cfopProposto(QStringLiteral("RS"), false)
                                                        : cfopProposto(uf, aPrazo);
    // A new installation has no default codes: the request asks for the nota's code instead of going on
    // without one (the screen's own import leaves the box empty, and its check asks for it).
    if (proposto.trimmed().isEmpty() && m_requisicaoPedido)
        vcl::InputQuery(QStringLiteral("Código Fiscal"),
                        QStringLiteral("Código Fiscal da Nota do Pedido ") + codigo + QStringLiteral(":"),
                        proposto);
    Edit_cfop->setText(proposto.trimmed());
    m_pedidoProposto = codigo;
    MEdit_serie->SetText(QStringLiteral("M10"));
    MEdit_serieExit();
}

// ---------------------------------------------------------------- the checks and the import

QString TVenda_devol::cfopProposto(const QString& uf, bool aPrazo) const {
    const int i = indiceDoCfop(uf, aPrazo);
    const QStringList& proprios = m_opcoes.importacao.cfopsPropostos;
    if (i < proprios.size()) return proprios.at(i);
    bde::Table& padrao = *core::T_Inicial->CFOP;
    abre(padrao);
    const char* campos[] = {"AvistaRS", "AprazoRS", "AvistaFORA", "AprazoFORA"};
    return texto(padrao, campos[i]);
}

bool TVenda_devol::confereEImporta() {
    core::TT_Inicial& f = *core::T_Inicial;
    auto recusa = [this](const Recusa& r) {
        avisaImportacao(r.mensagem);
        foca(r.campo);
        return false;
    };
    const QString pedido = codigo6(Edit_Pedd->text().trimmed());
    if (pedido.isEmpty()) return recusa({QStringLiteral("É necessário informar Pedido/O.S."), Edit_Pedd});
    bde::Table& pedidos = *wwtbl_pedidos;
    abre(pedidos);
    pedidos.Refresh();
    if (!pedidos.Locate(QStringLiteral("CODIGO"), {pedido}))
        return recusa({QStringLiteral("Pedido/O.S. não Cadastrado"), Edit_Pedd});
    if (geradoNoDisco(pedido) == QLatin1String("Sim"))
        return recusa({QStringLiteral("Pedido selecionado já gerou Nota Fiscal"), Edit_Pedd});

    const QString digitado = Edit_cfop->text().trimmed();
    if (digitado.isEmpty()) return recusa({QStringLiteral("É necessário informar Código Fiscal"), Edit_cfop});
    abre(*CFOP);
    const ChavesDoCfop digitadas = chavesDoCfop(*CFOP, digitado);
    if (!digitadas.cadastrado()) return recusa({QStringLiteral("Código Fiscal não Cadastrado"), Edit_cfop});
    const QString& cfop = digitadas.codigo;
    const QString ufCliente =
        f.wwtbl_clientes->Lookup(QStringLiteral("CODIGO"), {texto(pedidos, "CLIENTE")}, QStringLiteral("UF"))
            .toString();
    // The foreign-trade codes for any partner where the screen's CFOP box takes them.
    const bool valido = (m_opcoes.cfopExterior && cfop.at(0) == QLatin1Char('3')) ||
                        cfopDoEstado(cfop, ufCliente, parametro("UF"));
    if (!valido) return recusa({QStringLiteral("Código Fiscal Inválido para este Cliente"), Edit_cfop});
    ChavesDoCfop daNota = digitadas;
    m_cfopDaNota.clear();
    if (!m_opcoes.cfopsDaNota.isEmpty()) {
        // The nota's own code is the one the items are worked out and the stock posted by: it must be
        // registered before anything is written.
        const QString proprio =
            m_opcoes.cfopsDaNota.value(indiceDoCfop(ufCliente, !texto(pedidos, "FORM_PAGTO").isEmpty()));
        daNota = chavesDoCfop(*CFOP, proprio);
        m_cfopDaNota = daNota.codigo;
        if (!daNota.cadastrado())
            return recusa({QStringLiteral("Código Fiscal ") + proprio +
                               QStringLiteral(" da Nota não Cadastrado. Importação cancelada."),
                           Edit_cfop});
    }
    guardaChaves(daNota);
    m_foraDoEstabImport = daNota.foraEstb;

    if (MEdit_serie->Text().trimmed().isEmpty())
        return recusa({QStringLiteral("Série não pode estar em Branco"), MEdit_serie});
    SerieDigitada = core::TiraBrancos(MEdit_serie->Text());
    const QString serie1 = core::TiraBrancos(parametro("SERIE1"));
    const QString serie2 = core::TiraBrancos(parametro("SERIE2"));
    if (SerieDigitada != serie1 && SerieDigitada != serie2)
        return recusa({QStringLiteral("Para Importar, Série deve ser ") + parametro("SERIE1") +
                           QStringLiteral(" ou ") + parametro("SERIE2") + QStringLiteral("."),
                       MEdit_serie});

    // Every product of the order must be registered before anything is written.
    abre(*Produtos);
    abre(*wwtbl_pedditem);
    wwtbl_pedditem->Refresh();
    for (wwtbl_pedditem->First(); !wwtbl_pedditem->Eof(); wwtbl_pedditem->Next()) {
        const QString produto = texto(*wwtbl_pedditem, "COD_PRODUTO");
        if (!Produtos->Locate(QStringLiteral("CODIGO"), {produto}))
            return recusa({QStringLiteral("Produto ") + produto +
                               QStringLiteral(" do Pedido/O.S. não Cadastrado. Importação cancelada."),
                           Edit_Pedd});
    }
    // A request gives the nota the order's code as its number, which must be free in the series.
    if (m_requisicaoPedido && m_opcoes.importacao.numeroDoPedido && notaExiste(pedido, SerieDigitada))
        return recusa({QStringLiteral("Já existe a Nota Fiscal ") + pedido + QStringLiteral(" da Série ") +
                           SerieDigitada + QStringLiteral(". Importação cancelada."),
                       Edit_Pedd});
    return importaPedido();
}

bool TVenda_devol::importaPedido() {
    core::TT_Inicial& f = *core::T_Inicial;
    const OpcoesImportacao& opcoes = m_opcoes.importacao;
    bde::Table& pedidos = *wwtbl_pedidos;
    bde::Table& itensPedido = *wwtbl_pedditem;
    bde::Table& v = *wwtbl_venddevol;
    bde::Table& itens = *wwTbl_venditem;
    const QString pedido = texto(pedidos, "CODIGO");
    // The order's row itself: a code lives in several loads.
    const qint64 linhaDoPedido = pedidos.CurrentRow().id;
    const QString cliente = texto(pedidos, "CLIENTE");
    const bool transferencia = m_opcoes.transferencia && cliente == QLatin1String("001840");
    const QDate digitada = vcl::DateOfText(MEdit_dtnota->Text());
    const QDate fatura =
        opcoes.dataDaFatura ? pedidos.FieldByName(QStringLiteral("DATA_FATURA")).AsDate() : QDate();
    const int total = itensPedido.RecordCount();
    Percexec->SetTotal(opcoes.medidorEmPercentual ? 100 : total);
    Percexec->SetCompleted(0);
    if (opcoes.medidorEmPercentual) Percexec->SetForeColor(Qt::red);
    // The reissue's items take the order's description, not the register's, while they are written.
    m_importando = opcoes.descricaoDoPedido;
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{m_importando};

    abre(*Cliente);
    abre(*f.CFOP);
    abre(*wwtbl_MvtoProd);
    abre(*wwtbl_trib);
    const QString praca =
        Cliente->Lookup(QStringLiteral("Codigo"), {cliente}, QStringLiteral("PRACA")).toString();
    // The code the checks accepted is the nota's: its switches computed the items and its first digit
    // tells the stock whether the goods leave or come in.
    const QString cfopNota = transferencia             ? QStringLiteral("5.152")
                             : !m_cfopDaNota.isEmpty() ? m_cfopDaNota
                                                       : Edit_cfop->text().trimmed();
    // Billed by what the load carried, the items come from the order's complement rows.
    const bool carregado = m_opcoes.qtdeDoComplemento != nullptr;
    QString pendente;
    // Items short of stock, left out: their warnings come once the import is stored.
    QStringList semEstoque;

    bool jaGerado = false;
    const bool ok = tentaGravar([&] {
        // The header, its items, their stock and the order's mark are one step: a second workstation
        // importing the same order waits here and then finds it marked.
        bde::Transaction t(*v.database());
        if (geradoNoDisco(pedido) == QLatin1String("Sim")) {
            jaGerado = true;
            return;
        }
        const int controle = core::TomaControle(*f.wwtbl_mestre, core::controle::Documento);
        v.Append();
        grava(v, "CONTROLE", controle);
        grava(v, "SER_NOTA", SerieDigitada);
        grava(v, "AUXILIAR", Tipo->text());
        grava(v, "CONTA", parametro("CTACX_VENDAS"));
        grava(v, "DT_EMISS", fatura.isValid() ? fatura : digitada);
        // The customer's name with it, as a customer chosen on the screen brings it: the nota shows whose
        // it is, and leaving the customer field takes it as chosen, keeping the order's seller.
        // The register's name, as the field gives it; the order's own for a customer the register lacks.
        QString nome = f.wwtbl_clientes->Locate(QStringLiteral("CODIGO"), {cliente})
                           ? texto(*f.wwtbl_clientes, "NOME").trimmed()
                           : QString();
        if (nome.isEmpty()) nome = texto(pedidos, "NOM_CLI").trimmed();
        CabecalhoDoPedido c;
        c.cfop = cfopNota;
        c.nome = nome;
        c.percentuais = m_opcoes.percentuaisDoPedido;
        if (opcoes.camposDaVenda) {
            c.praca = praca;
            c.comissao = true;
            c.tipoDePagamento = "TIPO_PAGAMENTO";
        }
        c.observacao = m_opcoes.observacaoDoPedido ? CabecalhoDoPedido::Observacao::ComVendedor
                                                   : CabecalhoDoPedido::Observacao::Nenhuma;
        escreveCabecalhoDoPedido(v, pedidos, c);
        if (m_requisicaoPedido) grava(v, "NRO_NOTA", pedido);
        v.Post();

        const bool moveEstoque = opcoes.estoque && m_foraDoEstabImport != QLatin1String("Sim");
        if (carregado) pendente = importaCarregado(controle, digitada, cfopNota, moveEstoque, semEstoque);
        // The volumes are the items the nota carries.
        qint64 quantidades = 0;
        int feitos = 0;
        for (itensPedido.First(); !carregado && !itensPedido.Eof(); itensPedido.Next()) {
            const QString produto = texto(itensPedido, "COD_PRODUTO");
            if (!Produtos->Locate(QStringLiteral("CODIGO"), {produto}))
                throw core::Exception(
                    QStringLiteral("Produto ") + produto +
                    QStringLiteral(" do Pedido/O.S. não Cadastrado. Importação cancelada."));
            const double quantidade = numero(itensPedido, "QUANTIDADE");
            const QString tabela = texto(itensPedido, "TBL_PRECO");
            ++feitos;
            if (opcoes.itemSemEstoqueSai && moveEstoque &&
                faltaEstoque(*Produtos, quantidade, cfopNota, *f.wwtbl_parametros)) {
                semEstoque << texto(*Produtos, "NOME");
                Percexec->SetCompleted(opcoes.medidorEmPercentual ? feitos * 100 / total : feitos);
                continue;
            }
            quantidades += emDezMil(quantidade);
            // The order screen keeps the price net of its discount (its products are quantity x price),
            // the load screens the price before it; the nota takes the price before the discount, as a
            // nota typed by hand has it, so its totals (the discount taken off once) come to the order's
            // whenever they are worked out again.
            const double desconto = numero(itensPedido, "VL_DESC");
            const double unitario = numero(itensPedido, "VL_UNITARIO");
            const bool liquido = quantidade != 0 && desconto != 0 &&
                                 rtl::Currency::fromDouble(numero(itensPedido, "VL_PRODS")).roundToCents() ==
                                     rtl::Currency::fromDouble(quantidade * unitario).roundToCents();
            escreveItemDoPedido(
                itens, pedidos, itensPedido,
                {.controle = controle,
                 .data = digitada,
                 .unitario = liquido ? rtl::Currency::fromDouble(unitario + desconto / quantidade).toDouble()
                                     : unitario,
                 .sequencia = opcoes.camposDaVenda,
                 .descricao = opcoes.descricaoDoPedido});
            grava(itens, "TT_PBRUTO", numero(*Produtos, "PESO_BRUTO"));
            grava(itens, "TT_PLIQUI", numero(*Produtos, "PESO_LIQUI"));
            calculaItemImportado(cliente);
            itens.Post();
            if (transferencia) {
                Produtos->Locate(QStringLiteral("CODIGO"), {produto});
                Produtos->Edit();
                grava(*Produtos, "SALDO_ATU2", numero(*Produtos, "SALDO_ATU2") + quantidade);
                Produtos->Post();
            }
            if (moveEstoque)
                postaEstoque({QStringLiteral("+"), cfopNota.left(1), produto, tabela,
                              v.FieldByName(QStringLiteral("DT_EMISS")).AsDate(), quantidade});
            Percexec->SetCompleted(opcoes.medidorEmPercentual ? feitos * 100 / total : feitos);
        }
        if (!carregado) {
            if (m_opcoes.volumesDoPedido) grava(v, "NTQUANTID", double(quantidades) / 10000);
            postaCabecalho();
        }
        pedidos.GotoRowId(linhaDoPedido);
        pedidos.Edit();
        grava(pedidos, "GERADO", QStringLiteral("Sim"));
        if (carregado) {
            grava(pedidos, "TIPO", QStringLiteral("Pedido"));
            grava(pedidos, "EMITIDO", QStringLiteral("S"));
        }
        pedidos.Post();
        t.commit();
    });
    if (jaGerado) {
        avisaImportacao(QStringLiteral("Pedido selecionado já gerou Nota Fiscal"));
        foca(Edit_Pedd);
        return false;
    }
    if (!ok) {
        Percexec->SetCompleted(0);
        foca(Edit_Pedd);
        return false;
    }
    for (const QString& nome : std::as_const(semEstoque))
        for (const QString& aviso : avisosDeFalta(nome))
            avisaImportacao(aviso);

    preenche_labels();
    // Billed by loaded quantities, the import set the totals itself.
    if (!carregado) totaliza();
    editaCabecalho();
    // The order's total and installments bill what it ordered: with an item left out (or left pending)
    // the nota bills what it carries, and its receivables stay as its payment form splits that total.
    const bool inteiro = semEstoque.isEmpty() && pendente.isEmpty();
    if (inteiro && !carregado) grava(v, "TOT_NOTA", numero(pedidos, "VLR_TOTAL"));
    if (!texto(v, "FPAGTO").isEmpty()) {
        btn_geraparcClick();
        if (inteiro) parcelasDoPedido(pedido);
        editaCabecalho();
    }
    vaiParaManutencao(0);
    Percexec->SetCompleted(0);
    comp_inclusao();
    foca(wwDBLCD_cliente);
    return true;
}

// The import computes every item with its taxes, whatever the code's switches say.
void TVenda_devol::calculaItemImportado(const QString& cliente) {
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& itens = *wwTbl_venditem;
    f.wwtbl_clientes->Locate(QStringLiteral("CODIGO"), {cliente});
    if (const RotinasDaEdicao* r = m_opcoes.rotinas)
        r->CalculaItem(itens, *wwtbl_trib, *f.wwtbl_clientes, *f.wwtbl_parametros, *f.wwTbl_forn, CalcIcms,
                       CalcFunr, CalcIpi);
    else
        core::CalculaItem(itens, *wwtbl_trib, *f.wwtbl_clientes, *f.wwtbl_parametros, *f.wwTbl_forn, CalcIcms,
                          CalcFunr, CalcIpi, regrasDoItem());
}

// The order's installments take the places of the generated receivables, the first still untouched one
// each, in the order of their documents.
void TVenda_devol::parcelasDoPedido(const QString& pedido) {
    bde::Table& r = *wwTbl_ctasreceber;
    bde::Table& parcelas = *wwtbl_parcelas;
    abre(parcelas);
    parcelas.SetIndexFieldNames(QStringLiteral("Pedido"));
    parcelas.Refresh();
    if (r.IsEmpty() || !parcelas.FindKey({pedido})) return;
    const std::vector<qint64> ordem = titulosEmOrdem(r, true);
    const ParcelasDoPedido copia{texto(*wwtbl_pedidos, "NOM_CLI"), texto(*wwtbl_venddevol, "AUXILIAR"),
                                 nullptr};
    tentaGravar([&] {
        bde::Transaction t(*r.database());
        SemControles uma({&r});
        copiaParcelas(parcelas, pedido, r, ordem, copia);
        t.commit();
    });
}

// ---------------------------------------------------------------- the requests of other screens

bool TVenda_devol::atendePedidos() {
    core::TT_Inicial& f = *core::T_Inicial;
    if (f.CupomParaNota) return atendeCupom();
    if (f.ImportaPedido) return atendeImportacao();
    return false;
}

bool TVenda_devol::atendeImportacao() {
    core::TT_Inicial& f = *core::T_Inicial;
    core::ImportouPedido = false;
    const QString codigo = f.PedidoImportar;
    auto encerra = [this, &f] {
        f.ImportaPedido = false;
        m_requisicaoPedido = false;
        QTimer::singleShot(0, this, [this] { Close(); });
        return true;
    };
    bde::Table& pedidos = *wwtbl_pedidos;
    abre(pedidos);
    pedidos.Refresh();
    if (codigo.isEmpty() || !pedidos.Locate(QStringLiteral("CODIGO"), {codigo})) {
        vcl::MessageDlg(QStringLiteral("Pedido Não Encontrado !!!"), vcl::mtWarning, vcl::mbOK);
        return encerra();
    }
    if (m_opcoes.pedidoRestrito && !texto(pedidos, "ENDERECO").isEmpty()) {
        if (texto(pedidos, "NRO_NOTA") == QLatin1String("S")) {
            vcl::MessageDlg(QStringLiteral("*    *    *            ATENÇÃO             *    *    * \r\r") +
                                texto(pedidos, "SERV_SOL"),
                            vcl::mtWarning, vcl::mbOK);
        } else {
            if (vcl::MessageDlg(texto(pedidos, "ENDERECO") + QStringLiteral("\rDeseja Continuar?"),
                                vcl::mtConfirmation, vcl::mbYes | vcl::mbNo) != vcl::mrYes)
                return encerra();
            if (!core::LiberaPedidoRestrito(this, codigo)) {
                vcl::MessageDlg(QStringLiteral("Senha Inválida !!!"), vcl::mtWarning, vcl::mbOK);
                return encerra();
            }
        }
    }
    m_requisicaoPedido = true;
    RG_Processo->SetItemIndex(ImportacaoPedido);
    bbtn_incluirClick();
    Edit_Pedd->setText(codigo);
    Edit_peddExit();
    // Refused by a check, nothing was written and the opener hears of the failure.
    bde::Table& v = *wwtbl_venddevol;
    if (editando(v) && texto(v, "PEDD_IMP") == codigo &&
        (!m_opcoes.importacao.numeroDoPedido || texto(v, "NRO_NOTA") == codigo)) {
        const int controle = v.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
        bbtn_gravaClick();
        // Recorded when "&Grava" went back to the list; a field left as the focus moved is stored too.
        core::ImportouPedido = AbaSuperior->ActivePageIndex() == 0 && documentoGravado(controle, codigo);
        if (editando(v)) tentaGravar([&v] { v.Post(); });
    }
    return encerra();
}

// A coupon asked for by its number alone: its control number when one coupon has it; when coupons of
// several workstations share it, the user says which (0: none, or not one of them).
int TVenda_devol::controleDoCupom(const QString& numero) {
    if (numero.isEmpty()) return 0;
    bde::Query q;
    q.SetSQL(QStringLiteral("SELECT CONTROLE, MAQUINA, DT_EMISS, TOT_NOTA FROM VENDDEVO "
                            "WHERE NRO_NOTA = :numero AND SER_NOTA = :serie ORDER BY CONTROLE"));
    q.ParamByName(QStringLiteral("numero")).SetAsString(numero);
    q.ParamByName(QStringLiteral("serie")).SetAsString(QStringLiteral("CF"));
    q.Open();
    QList<int> controles;
    QStringList linhas;
    for (q.First(); !q.Eof(); q.Next()) {
        controles << q.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
        linhas << QStringLiteral("%1 - %2 %3 %4")
                      .arg(controles.last())
                      .arg(q.FieldByName(QStringLiteral("MAQUINA")).AsString().trimmed(),
                           q.FieldByName(QStringLiteral("DT_EMISS")).DisplayText(),
                           rtl::FormatFloat(QStringLiteral("###,##0.00"),
                                            q.FieldByName(QStringLiteral("TOT_NOTA")).AsFloat()));
    }
    if (controles.size() < 2) return controles.value(0);
    const QString escolhido =
        vcl::InputBox(QStringLiteral("Cupom ") + numero,
                      QStringLiteral("Mais de um Cupom com este número. Informe o Controle:\n") +
                          linhas.join(QLatin1Char('\n')),
                      QString())
            .trimmed();
    bool ok = false;
    const int c = escolhido.toInt(&ok);
    return ok && controles.contains(c) ? c : 0;
}

bool TVenda_devol::atendeCupom() {
    core::TT_Inicial& f = *core::T_Inicial;
    const QString numero = f.CupomEscolhido;
    const int controle = f.CupomControle > 0 ? f.CupomControle : controleDoCupom(numero);
    bde::Table& v = *wwtbl_venddevol;
    // Two workstations' coupons can share a number: the one picked is the one of its control number.
    const bool achou = controle > 0 && v.Locate(QStringLiteral("CONTROLE"), {controle}) &&
                       texto(v, "SER_NOTA") == QLatin1String("CF") && texto(v, "NRO_NOTA") == numero;
    if (numero.isEmpty() || !achou) {
        vcl::MessageDlg(QStringLiteral("Cupom ") + numero + QStringLiteral(" não Encontrado !!!"),
                        vcl::mtWarning, vcl::mbOK);
        return false;
    }
    if (recusaCupomCancelado()) return false;
    bde::Table& r = *wwTbl_ctasreceber;
    const bool ok = tentaGravar([&] {
        bde::Transaction t(*v.database());
        v.Edit();
        itensDoCupomNaNota();
        MEdit_serie->SetText(QStringLiteral("M10"));
        grava(v, "SER_NOTA", QStringLiteral("M10"));
        grava(v, "PEDD_IMP", numero);
        grava(v, "NRO_NOTA", QString());
        grava(v, "CLI_FORN", QStringLiteral("Cliente"));
        r.Refresh();
        {
            SemControles uma({&r});
            for (r.First(); !r.Eof(); r.Next()) {
                r.Edit();
                grava(r, "DOCUMENTO", texto(r, "DOCUMENTO").mid(6, 2));
                grava(r, "AUXILIAR", texto(v, "AUXILIAR"));
                r.Post();
            }
            r.First();
        }
        v.Post();
        t.commit();
    });
    if (!ok) return false;
    vaiParaManutencao(0);
    comp_alteracao();
    ligaParceiro(true);
    foca(wwDBLCD_cliente);
    return true;
}

bool TVenda_devol::recusaCupomCancelado() {
    const bde::Table& v = *wwtbl_venddevol;
    if (!texto(v, "SER_NOTA").startsWith(QLatin1String("CF")) ||
        texto(v, "OBSERV1") != QLatin1String("Canc."))
        return false;
    vcl::MessageDlg(QStringLiteral("Cupom ") + texto(v, "NRO_NOTA") +
                        QStringLiteral(" Cancelado. Não pode gerar Nota Fiscal !!!"),
                    vcl::mtWarning, vcl::mbOK);
    return true;
}

void TVenda_devol::itensDoCupomNaNota() {
    bde::Table& itens = *wwTbl_venditem;
    abre(itens);
    // The coupon's totals stand.
    struct Fim {
        TVenda_devol& tela;
        bool totaliza;
        ~Fim() {
            tela.m_excluindoNota = false;
            tela.TotalizaItens = totaliza;
        }
    } fim{*this, TotalizaItens};
    m_excluindoNota = true;
    TotalizaItens = false;
    SemControles uma({&itens});
    const auto emCentavos = [](bde::Table& t, std::initializer_list<const char*> campos) {
        for (const char* campo : campos) {
            const double valor = numero(t, campo);
            const double centavos = rtl::Currency::fromDouble(valor).roundToCents().toDouble();
            if (centavos != valor) grava(t, campo, centavos);
        }
    };
    for (itens.First(); !itens.Eof();) {
        if (texto(itens, "EDITA") == QLatin1String("C")) {
            itens.Delete();
            continue;
        }
        emCentavos(itens, {"BASE_ICMS", "VL_ICMS", "BASE_IPI", "VL_IPI"});
        if (editando(itens)) itens.Post();
        itens.Next();
    }
    itens.First();
    emCentavos(*wwtbl_venddevol, {"BASE_ICMS", "VL_ICM", "BASE_IPI", "VL_IPI"});
}

void TVenda_devol::encerraPedidos() {
    // The coupon-to-nota mode ends with the screen; the counter sale comes back.
    core::TT_Inicial& f = *core::T_Inicial;
    if (f.CupomParaNota) {
        f.CupomParaNota = false;
        f.CupomControle = 0;
        for (QWidget* w : QApplication::allWidgets()) {
            auto* balcao = qobject_cast<vcl::TForm*>(w);
            const QString nome = balcao ? balcao->objectName() : QString();
            // By its form name or its class name.
            if (balcao &&
                (nome == m_opcoes.telaDoBalcao || nome == QLatin1Char('T') + m_opcoes.telaDoBalcao) &&
                balcao->WindowState() == vcl::wsMinimized)
                balcao->SetWindowState(vcl::wsMaximized);
        }
    }
}

} // namespace notas
