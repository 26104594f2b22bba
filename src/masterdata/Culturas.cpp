/*
 * Maintains crops and agronomic prescriptions, prepares a prescription for printing and prints the
 * movements of prescribed products in a period. The two registers give TCadastro a description and
 * change only how a record is added. TFSeleciona and the report work on tables held by
 * core::T_Inicial, which must exist before these forms are used. Tables shared in this way are
 * taken with AbreUso and given back with FechaUso, so each opening needs its matching release. The
 * rows that TFSeleciona leaves selected are part of its result.
 */
#include "Culturas.h"

#include "Indice.h"

#include "Periodo.h"

#include "core/Auto0000.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"
#include "printers/printfast.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace masterdata {

namespace culturas {

DescricaoCadastro descricaoCulturas() {
    DescricaoCadastro d;
    d.classe = QStringLiteral("TCad_Culturas");
    d.titulo = QStringLiteral("Cadastro de Culturas");
    d.tabela = QStringLiteral("Culturas");
    d.colunas = {{"Codigo", QStringLiteral("Código"), 6}, {"Descricao", QStringLiteral("Descrição"), 50}};
    d.campos = {{QStringLiteral("Código"), "CODIGO", TipoCampo::Texto, 6},
                {QStringLiteral("Descrição"), "Descricao", TipoCampo::Texto, 60}};
    d.perguntaExclusao = QStringLiteral("Confirma exclusão da Cultura ?");
    d.saidas = {{"Descricao", ""}};
    d.incluirMudaBotoes = false;
    return d;
}

DescricaoCadastro descricaoReceita() {
    DescricaoCadastro d;
    d.classe = QStringLiteral("TCad_Receita");
    d.titulo = QStringLiteral("Cadastro de Receitas Agronômicas");
    d.tabela = QStringLiteral("Receita");
    // DOSAGEM is the column the entry page labels Vazão; the entry labelled Dose belongs to
    // another column, DOSE.
    d.colunas = {{"COD_PRODUTO", QStringLiteral("Produto"), 8},
                 {"DOSAGEM", QStringLiteral("Dosagem"), 20},
                 {"EPOCA", QStringLiteral("Época"), 30},
                 {"PRINCIPIO", QStringLiteral("Princípio Ativo"), 30}};
    d.campos = {
        {QStringLiteral("Produto"), "COD_PRODUTO", TipoCampo::Texto, 8},
        {QStringLiteral("Unidade"), "UN", TipoCampo::Texto, 4},
        {QStringLiteral("Dose"), "DOSE", TipoCampo::Texto, 10, {}, 1, true},
        {QStringLiteral("Un"), "UNIDADE1", TipoCampo::Texto, 10, {}, 1, true},
        {QStringLiteral("Vazão"), "DOSAGEM", TipoCampo::Texto, 20},
        {QStringLiteral("Diagnóstico"), "DIAGNOSTICO", TipoCampo::Texto, 60},
        {QStringLiteral("Época de Aplicação"), "EPOCA", TipoCampo::Texto, 60},
        {QStringLiteral("Carência"), "CARENCIA", TipoCampo::Texto, 60},
        {QStringLiteral("Equipamento"), "EQUIPAMENTO", TipoCampo::Texto, 60},
        {QStringLiteral("Fitotoxidade"), "FITOTOXIDADE", TipoCampo::Texto, 60},
        {QStringLiteral("Toxicidade"), "TOXICIDADE", TipoCampo::Texto, 60},
        {QStringLiteral("Princípio Ativo"), "PRINCIPIO", TipoCampo::Texto, 60},
        {QStringLiteral("Observações"), "OBS", TipoCampo::Memo},
    };
    d.perguntaExclusao = QStringLiteral("Confirma exclusão da Receita Agronômica ?");
    d.rotuloCodigo = QStringLiteral("Produto");
    d.nomeCodigo = QStringLiteral("edit_codigo");
    d.codigoComoDigitado = true;
    d.incluirMudaBotoes = false;
    return d;
}

// Finds a dataset by its name among those the main form hosts; the main form must already exist.
bde::Table* hospedadaC(const char* nome) {
    return core::T_Inicial->HostedDataSet(QLatin1String(nome));
}

QString texto(const bde::Table& t, const char* c) {
    return t.FieldByName(QLatin1String(c)).AsString();
}

} // namespace culturas

using namespace culturas;

// The user never types a crop's code, so the code box is hidden, and its label is found through
// the buddy link because no pointer to it is at hand.
TCad_Culturas::TCad_Culturas(QWidget* owner) : TCadastro(owner, descricaoCulturas()) {
    Edit_codigo->hide();
    for (QLabel* l : findChildren<QLabel*>())
        if (l->buddy() == Edit_codigo) l->hide();
}

// The new row comes from AcrescentaNumerado instead of a typed code, and entry starts at the
// description.
void TCad_Culturas::Bbtn_incluirClick() {
    bde::Table* t = Tabela();
    AcrescentaNumerado(*t);
    VaiPara(1);
    Controle(QStringLiteral("Descricao"))->setFocus();
}

TCad_Receita::TCad_Receita(QWidget* owner) : TCadastro(owner, descricaoReceita()) {
    // The product is the key of the prescription and is set only by edit_codigoExit, which checks
    // it first; editing it here would go round that check.
    Controle(QStringLiteral("COD_PRODUTO"))->setEnabled(false);
    for (const char* c :
         {"DIAGNOSTICO", "EPOCA", "CARENCIA", "EQUIPAMENTO", "FITOTOXIDADE", "TOXICIDADE", "PRINCIPIO"})
        SetArrowsMove(Controle(QLatin1String(c)), true);
}

// edit_codigoExit looks codes up in the product table, so that table is held open for as long as
// the form is shown.
void TCad_Receita::FormShow() {
    TCadastro::FormShow();
    core::AbreUso(core::T_Inicial->wwtbl_produto);
    m_produtos = true;
}

void TCad_Receita::FormClose(vcl::TCloseAction& action) {
    // The flag ties the release to an opening made by FormShow, so closing twice, or closing a
    // form that was never shown, doesn't release the table for its other users.
    if (m_produtos) core::FechaUso(core::T_Inicial->wwtbl_produto);
    m_produtos = false;
    TCadastro::FormClose(action);
}

// Starts a new prescription when the user leaves the code box. An empty box, or a form that is
// closing, is ignored. The code must exist in the product table and have no prescription yet: a
// known product without one gets a new row, while a product that has one, or an unknown code, gets
// the warning.
void TCad_Receita::edit_codigoExit() {
    const QString codigo = Edit_codigo->Text().trimmed();
    if (codigo.isEmpty() || m_fechando) return;
    bde::Table* t = Tabela();
    // Settles an edit still pending on the current row before the checks and the Append.
    t->CheckBrowseMode();
    // Lookup answers without moving the table's current row. It returns the same column it
    // searches, so a null result means that no row matched.
    const bool temReceita =
        !t->Lookup(QStringLiteral("COD_PRODUTO"), {codigo}, QStringLiteral("COD_PRODUTO")).isNull();
    const bool temProduto =
        !core::T_Inicial->wwtbl_produto->Lookup(QStringLiteral("CODIGO"), {codigo}, QStringLiteral("CODIGO"))
             .isNull();
    if (temReceita || !temProduto) {
        Aviso(QStringLiteral("Receita já cadastrada ou produto não cadastrado !!!"));
        wwDBGrid1->setFocus();
        return;
    }
    t->Append();
    t->FieldByName(QStringLiteral("COD_PRODUTO")).SetAsString(codigo);
    Comp_inclusao();
    // The page is changed first so that UN is on view when it takes the focus; the product field
    // is skipped because it is disabled.
    VaiPara(1);
    Controle(QStringLiteral("UN"))->setFocus();
}

// Builds the dialog around two kinds of input. Art, Receituario and Cont are bound to the
// parameters row and edit it directly, while Cultura and Responsavel are unbound and act by
// positioning their tables when the user leaves them.
TFSeleciona::TFSeleciona(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TFSeleciona"));
    SetCaption(QStringLiteral("Emissão do Receituário"));
    auto* fonte = new bde::DataSource(this);
    fonte->SetDataSet(core::T_Inicial->wwtbl_parametros);
    Cultura = new vcl::TwwDBLookupCombo(this);
    Cultura->setObjectName(QStringLiteral("Cultura"));
    Cultura->SetColumns(
        {{"Codigo", QStringLiteral("Código"), 6}, {"Descricao", QStringLiteral("Descrição"), 40}});
    DescricaoCultura = new QLabel(this);
    Responsavel = new QComboBox(this);
    Responsavel->setObjectName(QStringLiteral("Responsavel"));
    Responsavel->setEditable(true);
    auto campo = [this, fonte](const char* nome, const char* c) {
        auto* e = new vcl::TDBEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->SetDataSource(fonte);
        e->SetDataField(QLatin1String(c));
        return e;
    };
    Art = campo("Art", "ART");
    Receituario = campo("Receituario", "RECEITA");
    Cont = campo("Cont", "CONT");
    BitBtn1 = new QPushButton(QStringLiteral("&Ok"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    SetDefaultButton(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    auto* g = new QGridLayout(this);
    int linha = 0;
    // Adds one labelled row and advances linha, which is captured by reference. The five calls
    // fill rows 0 to 4, so the button added after them lands in row 5.
    auto poe = [&](const QString& rotulo, QWidget* w, QWidget* ao_lado = nullptr) {
        auto* l = new QLabel(rotulo, this);
        l->setBuddy(w);
        g->addWidget(l, linha, 0);
        g->addWidget(w, linha, 1);
        if (ao_lado) g->addWidget(ao_lado, linha, 2);
        ++linha;
    };
    poe(QStringLiteral("Tipo de Cultura"), Cultura, DescricaoCultura);
    poe(QStringLiteral("Resp. Técnico"), Responsavel);
    poe(QStringLiteral("Art."), Art);
    poe(QStringLiteral("Receituário"), Receituario);
    poe(QStringLiteral("Cont"), Cont);
    g->addWidget(BitBtn1, linha, 1);

    // Leaving the field moves Culturas to the typed crop and shows its description. An empty,
    // non-numeric or unknown code sends the focus back, so the user can't go on with it. The
    // visibility test keeps this from pulling the focus back once the form is hidden.
    OnExit(Cultura, [this] {
        if (!isVisible()) return;
        bde::Table* c = core::T_Inicial->Culturas;
        bool ok = false;
        const double codigo = Cultura->text().trimmed().toDouble(&ok);
        if (ok && c->Locate(QStringLiteral("Codigo"), {codigo})) {
            DescricaoCultura->setText(texto(*c, "Descricao"));
            return;
        }
        Cultura->setFocus();
    });
    // The box accepts free text, so the name is checked against NOME. A match also leaves the
    // table on that person's row, which the caller reads later.
    OnExit(Responsavel, [this] {
        if (!isVisible()) return;
        if (!core::T_Inicial->wwTbl_vendedor->Locate(QStringLiteral("NOME"), {Responsavel->currentText()}))
            Responsavel->setFocus();
    });
}

// Takes the three tables, puts the parameters row in edit and selects the first crop and the first
// person. The table positions and the values on screen have to agree from the start, because the
// user may confirm without touching either field.
void TFSeleciona::FormShow() {
    core::TT_Inicial& f = *core::T_Inicial;
    for (bde::Table* t : {f.wwtbl_parametros, f.Culturas, f.wwTbl_vendedor})
        core::AbreUso(t);
    m_aberta = true;
    Cultura->SetLookupTable(f.Culturas);
    f.wwtbl_parametros->Edit();
    // Kept so that BitBtn1Click can tell a number typed by the user from the one that was offered.
    m_receitaMostrada = f.wwtbl_parametros->FieldByName(QStringLiteral("RECEITA")).AsFloat();
    f.Culturas->First();
    // An empty crop table leaves both texts blank instead of reading a row that isn't there.
    Cultura->setText(f.Culturas->IsEmpty() ? QString() : texto(*f.Culturas, "Codigo"));
    DescricaoCultura->setText(f.Culturas->IsEmpty() ? QString() : texto(*f.Culturas, "Descricao"));
    Responsavel->clear();
    for (f.wwTbl_vendedor->First(); !f.wwTbl_vendedor->Eof(); f.wwTbl_vendedor->Next())
        Responsavel->addItem(texto(*f.wwTbl_vendedor, "NOME"));
    // The loop ends past the last row; going back to the first matches the name selected at index
    // 0.
    f.wwTbl_vendedor->First();
    Responsavel->setCurrentIndex(0);
    Cultura->setFocus();
}

void TFSeleciona::FormClose(vcl::TCloseAction& action) {
    // Releases only what FormShow took, and only once.
    if (m_aberta) {
        core::TT_Inicial& f = *core::T_Inicial;
        // The caller prints from the rows these tables stand on, and posts a parameters row left in edit.
        for (bde::Table* t : {f.wwtbl_parametros, f.Culturas, f.wwTbl_vendedor})
            core::FechaUso(t);
        m_aberta = false;
    }
    // The form is freed after closing, so each use needs a new one.
    action = vcl::caFree;
}

// Stores the parameters and settles the prescription counter in one of three ways. With
// ReceitaTomada set, only the typed fields are posted. With a new number typed, the counter is
// stored one above it: 120 shown and 150 typed stores 151. With the number left alone, the row is
// posted and takeNumber then advances the counter in the database.
void TFSeleciona::BitBtn1Click() {
    bde::Table* p = core::T_Inicial->wwtbl_parametros;
    try {
        bde::Field& receita = p->FieldByName(QStringLiteral("RECEITA"));
        // Worked out before Post, which ends the edit state tested here. Typing the same number
        // again counts as leaving it alone.
        const bool digitada =
            p->State() != bde::DataSetState::Browse && receita.AsFloat() != m_receitaMostrada;
        // A number typed over the one shown is the user's: the next one follows it.
        if (!ReceitaTomada && digitada) receita.SetAsFloat(double(qint64(receita.AsFloat()) + 1));
        // Only the fields changed are written, so the counters other workstations advanced meanwhile stay.
        if (p->State() != bde::DataSetState::Browse) p->Post();
        if (!ReceitaTomada && !digitada) {
            // Raised where it is stored, in one step, so two workstations never take one number.
            p->database()->takeNumber(p->def().name, QStringLiteral("RECEITA"), {QStringLiteral("_rowid_")},
                                      {p->CurrentRow().id});
            // takeNumber changes the stored row behind the table's back, so the row is read again
            // to show the new value.
            p->Refresh();
        }
    } catch (const bde::EDatabaseError& e) {
        // A failed write leaves the dialog open with its fields, and the OK result below is never
        // set.
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return;
    }
    SetModalResult(vcl::mrOk);
    Close();
}

TRelInformacao::TRelInformacao(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TRelInformacao"));
    SetCaption(QStringLiteral("Relatório para Secretaria"));
    auto* cab = new QVBoxLayout;
    cab->addWidget(new QLabel(QStringLiteral("Secretaria de Agricultura e Abastecimento"), this));
    cab->addWidget(new QLabel(QStringLiteral("Relatório de Informação para"), this));
    auto* periodo = new QGroupBox(QStringLiteral("Período"), this);
    DataI = CampoData(periodo, "DataI");
    DataF = CampoData(periodo, "DataF");
    auto* h = new QHBoxLayout(periodo);
    h->addWidget(DataI);
    h->addWidget(new QLabel(QStringLiteral("a"), periodo));
    h->addWidget(DataF);
    Bbtn_gerar = new QPushButton(QStringLiteral("&Gerar"), this);
    Bbtn_gerar->setObjectName(QStringLiteral("Bbtn_gerar"));
    Bbtn_sair = new QPushButton(QStringLiteral("&Sair"), this);
    Bbtn_sair->setObjectName(QStringLiteral("Bbtn_sair"));
    connect(Bbtn_gerar, &QPushButton::clicked, this, [this] { Bbtn_gerarClick(); });
    connect(Bbtn_sair, &QPushButton::clicked, this, [this] { Close(); });
    SetCancelButton(Bbtn_sair);
    SetEnterMovesNext(DataI, true);
    SetEnterMovesNext(DataF, true);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(Bbtn_gerar);
    b->addWidget(Bbtn_sair);
    auto* v = new QVBoxLayout(this);
    v->addLayout(cab);
    v->addWidget(periodo);
    v->addLayout(b);
}

// Prints only when both dates are accepted; if the first is refused, the second isn't looked at.
// The page heading repeats the dates as they were typed.
void TRelInformacao::Bbtn_gerarClick() {
    QDate inicio, fim;
    if (!DataDigitada(DataI, &inicio) || !DataDigitada(DataF, &fim)) return;
    printers::TPrintFast pf;
    PreparaRelatorioTexto(pf, QStringLiteral("INFORMACAO P/ SECRETARIA DE AGRICULTURA E ABASTECIMENTO"));
    pf.HeaderData.Right2 =
        QStringLiteral("Período: ") + DataI->Text() + QStringLiteral(" a ") + DataF->Text();
    Relatorio(pf, inicio, fim);
}

// Prints one line for each stock movement in the period, both end dates included, grouped by
// product. Products without a prescription are left out. For each movement the matching sale or
// purchase is looked up to get its CFOP and, for a sale, its prescription number.
void TRelInformacao::Relatorio(printers::TPrintFast& pf, const QDate& inicio, const QDate& fim) {
    core::TT_Inicial& f = *core::T_Inicial;
    if (!pf.Inicia()) return;
    // The last column starts at 106 and holds up to 16 characters, so a line runs to 122 and needs
    // the condensed type.
    pf.ImprimeCodigo(printers::Comprimido);
    bde::Query h;
    // The product comes first in the ordering because the group headings depend on it: rows of one
    // product must be adjacent, or its heading would be printed again. REGISTRO orders the
    // movements within a product.
    h.SetSQL(QStringLiteral(
        "SELECT COD_PRODUTO, TIPO, NRO_NOTA, SER_NOTA, DATA_NOTA, QUANTIDADE, ESTOQUE, NOME_CLI "
        "FROM HistoPro WHERE DATA_NOTA1 >= :inicio AND DATA_NOTA1 <= :fim "
        "ORDER BY COD_PRODUTO, REGISTRO"));
    h.ParamByName(QStringLiteral("inicio")).SetAsDate(inicio);
    h.ParamByName(QStringLiteral("fim")).SetAsDate(fim);
    h.Open();
    bde::Table* receitas = hospedadaC("Receita");
    core::AbreUso(receitas);
    const QString traco = pf.RepeteCaractere(QLatin1Char('-'), pf.PageWidth);
    // Runs a query and tells whether it found a row, leaving it open on the first. Values are
    // bound by position, so the list must follow the order of the parameters in the SQL.
    auto primeiro = [](bde::Query& q, const QString& sql, const QVariantList& valores) {
        q.SetSQL(sql);
        for (int i = 0; i < valores.size(); ++i)
            q.Params(i).Value = valores[i];
        q.Open();
        return !q.IsEmpty();
    };
    QString anterior;
    bool algum = false;
    for (h.First(); !h.Eof(); h.Next()) {
        const QString produto = texto(h, "COD_PRODUTO");
        // Also leaves Receita on the product's row, from which the active ingredient is read next.
        if (!receitas->Locate(QStringLiteral("COD_PRODUTO"), {produto})) continue;
        const QString principio = texto(*receitas, "PRINCIPIO");
        // A change of product opens a new group. For movements of A, A and B, headings are printed
        // at the first A and at B, and the dashed line only before B, because algum is still false
        // at the first group.
        if (produto != anterior) {
            if (algum) pf.Imprime(QString(), traco, 0, true);
            pf.Imprime(
                QString(),
                QStringLiteral("PRODUTO........: ") + produto + QLatin1Char('-') +
                    f.wwtbl_produto->Lookup(QStringLiteral("CODIGO"), {produto}, QStringLiteral("NOME"))
                        .toString(),
                0, true);
            pf.Imprime(QString(), QStringLiteral("PRINCIPIO ATIVO: ") + principio, 0, true);
            // The parts of one printed line pass false as the last argument, and the part that
            // completes it passes true. The columns given here are repeated by the detail lines
            // below, so the two must change together.
            pf.Imprime(QString(), QStringLiteral("NF"), 0, false);
            pf.Imprime(QString(), QStringLiteral("NAT"), 10, false);
            pf.Imprime(QString(), QStringLiteral("ORIGEM/DESTINO"), 20, false);
            pf.Imprime(QString(), QStringLiteral("RECEIT."), 55, false);
            pf.Imprime(QString(), QStringLiteral("DATA"), 65, false);
            pf.Imprime(QString(), QStringLiteral("QUANTIDADE"), 79, false);
            pf.Imprime(QString(), QStringLiteral("ESTOQUE"), 96, false);
            pf.Imprime(QString(), QStringLiteral("OPERACAO"), 106, true);
            anterior = produto;
            algum = true;
        }
        // Type "2" is treated as a sale and searched in VENDDEVO by number and series; other types
        // are searched in LCOMPRAS by number alone.
        const bool saida = texto(h, "TIPO") == QLatin1String("2");
        bde::Query nota;
        // A sale is its number in its series: two series may share a number.
        const bool achou =
            saida ? primeiro(nota,
                             QStringLiteral(
                                 "SELECT CFOP, RECEITA FROM VENDDEVO WHERE NRO_NOTA = :n AND SER_NOTA = :s"),
                             {texto(h, "NRO_NOTA"), texto(h, "SER_NOTA")})
                  : primeiro(nota, QStringLiteral("SELECT CFOP FROM LCOMPRAS WHERE NRO_NOTA = :n"),
                             {texto(h, "NRO_NOTA")});
        const QString cfop = achou ? texto(nota, "CFOP") : QString();
        pf.Imprime(QString(), texto(h, "NRO_NOTA"), 0, false);
        if (achou) pf.Imprime(QString(), cfop, 10, false);
        // Starting at 20, 33 characters end before column 53 and leave a gap before the
        // prescription number at 55.
        pf.Imprime(QString(), texto(h, "NOME_CLI").left(33), 20, false);
        // A movement that isn't a sale prints zeros. A sale that was found prints its number
        // padded to six digits, so 57 becomes 000057, and a sale not found leaves the column
        // blank.
        if (!saida)
            pf.Imprime(QString(), QStringLiteral("000000"), 55, false);
        else if (achou)
            pf.Imprime(QString(),
                       pf.FormataNumero(QStringLiteral("000000"),
                                        nota.FieldByName(QStringLiteral("RECEITA")).AsFloat()),
                       55, false);
        pf.Imprime(QString(), texto(h, "DATA_NOTA"), 65, false);
        pf.Imprime(QString(),
                   pf.FormataNumero(QStringLiteral("###,##0.00"),
                                    h.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()),
                   79, false);
        // Starts three columns left of its heading: a ten-character value such as 999,999.99 from
        // 93 ends at the same place as the seven letters of ESTOQUE from 96.
        pf.Imprime(QString(),
                   pf.FormataNumero(QStringLiteral("###,##0.00"),
                                    h.FieldByName(QStringLiteral("ESTOQUE")).AsFloat()),
                   93, false);
        // Without a document there is no CFOP to look up, and a CFOP missing from the table gives
        // an empty text, so the line is completed in either case.
        const QString operacao =
            achou ? f.wwTbl_cfop->Lookup(QStringLiteral("CODIGO"), {cfop}, QStringLiteral("DESCRICAO"))
                        .toString()
                  : QString();
        pf.Imprime(QString(), operacao.left(16), 106, true);
    }
    // Gives back the use taken before the loop.
    core::FechaUso(receitas);
    // By now the print job has begun, so it is ended in the usual way even when nothing was
    // listed.
    if (!algum) vcl::ShowMessage(QStringLiteral("Não há receituários neste período"));
    pf.Imprime(QString(), traco, 0, true);
    // Condensed type is switched off before the page is ejected and the job ends, so that it
    // doesn't carry over to what is printed next.
    pf.ImprimeCodigo(printers::FimComprimido);
    pf.SaltaPagina();
    pf.Finaliza();
}

} // namespace masterdata
