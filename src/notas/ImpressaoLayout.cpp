/*
 * Turns a stored layout into positioned text and sends the resulting pages to a printer or a PDF.
 * Abre loads the layout's header and rows and starts an empty page model; each Imprime call then
 * lays out one form on one new page, asking a FontesLayout for the table behind a row. FontesNota
 * serves the tables around a sale and follows its current item, FontesTitulo those around a
 * receivable. Estado::escreve collects the texts on a pending page that joins the model once the
 * form is whole. Envia and SalvaPdf output the accumulated model, so they come last.
 */
#include "ImpressaoLayout.h"

#include "core/Validac.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/win/Clock.h"
#include "printers/SaidaPagina.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace notas {

namespace {

// Besides formatting amounts, this mask sets where they end: its own printed width, ten
// characters, is the field that escreve aligns values to.
const QString kMascaraValorLayout = QStringLiteral("###,##0.00");

// Text widths and heights in millimetres, measured at a fine resolution without hinting, so that they do
// not depend on the screen or the printer.
const QImage& dispositivoMedida() {
    // Built once, on first use. One pixel is enough because the image serves just to give the font
    // metrics a resolution: 1200 dots per inch, or 47244 dots per metre once rounded.
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(int(std::lround(1200 / 0.0254)));
        i.setDotsPerMeterY(int(std::lround(1200 / 0.0254)));
        return i;
    }();
    return img;
}

// The advance comes back in dots of the 1200 dpi device, so an advance of 600 is 12.7 mm. The
// factor must stay in step with the resolution set in dispositivoMedida.
double larguraTextoMm(const QFont& fonte, const QString& texto) {
    QImage& img = const_cast<QImage&>(dispositivoMedida());
    return QFontMetricsF(fonte, &img).horizontalAdvance(texto) * 25.4 / 1200.0;
}

double alturaTextoMm(const QFont& fonte) {
    QImage& img = const_cast<QImage&>(dispositivoMedida());
    return QFontMetricsF(fonte, &img).height() * 25.4 / 1200.0;
}

// Layout rows keep their columns and lines in dots, while the page model works in millimetres. The
// two directions have separate resolutions, so a column must go through this function and a line
// through pontosYmm.
double pontosXmm(double pontos) {
    return pontos * 25.4 / PontosPorPolegadaX;
}
double pontosYmm(double pontos) {
    return pontos * 25.4 / PontosPorPolegadaY;
}

// One printed line: the font's height in dots plus 5.
double passoDeLinha(double tamanhoFonte) {
    // AlturaFonte already turns a size of zero or less into 8 points, so a row without a font size
    // still advances by a usable step.
    return AlturaFonte(tamanhoFonte) + 5;
}

// A missing table reads as an empty field, which lets callers test for "no row" and "blank value"
// with a single comparison.
QString textoDoCampo(bde::Table* t, const QString& campo) {
    return t ? t->FieldByName(campo).AsString() : QString();
}

// A CPF typed through its mask and left blank keeps the mask's punctuation.
bool documentoPreenchido(const QString& documento) {
    // A mask left blank such as "   .   .   -  " is reduced to nothing and counts as empty; one
    // typed digit is enough to make it count as filled.
    static const QRegularExpression pontuacao(QStringLiteral("[\\s./-]"));
    return !QString(documento).remove(pontuacao).isEmpty();
}

// A text and, for amounts, the mask whose right end it keeps.
struct ValorImpresso {
    // The mask is set for kind "F" alone. Its presence is what tells escreve to align on the right
    // instead of starting at the column.
    QString texto;
    std::optional<QString> mascara;
};

// The field's value as the kind of the row reads it.
QVariant dadoDoCampo(const bde::Field& f, const QString& tipo) {
    // A null date stays an invalid QVariant, so that formataDado prints a blank for it rather than
    // some default date. The other kinds take whatever the field gives for null.
    if (tipo == QLatin1String("I")) return f.AsLargeInt();
    if (tipo == QLatin1String("D")) return f.IsNull() ? QVariant() : QVariant(f.AsDate());
    if (tipo == QLatin1String("F")) return f.AsFloat();
    return f.AsString();
}

// A value formatted by the kind of its row: "S" (and every kind a layout row may carry besides these) as
// text cut to TAMANHO.
ValorImpresso formataDado(const QVariant& v, const QString& tipo, double tamanho, const QString& mascaraF) {
    // Reading and formatting are kept apart so that imprimeValor can also format a value supplied
    // by the caller, which never was a field. TAMANHO counts characters and cuts text alone: 40
    // keeps the first 40, anything below 1 keeps the whole text, and numbers and dates ignore it.
    if (tipo == QLatin1String("I")) return {rtl::IntToStr(v.toLongLong()), {}};
    if (tipo == QLatin1String("D")) return {v.isNull() ? QString() : rtl::DateToStr(v.toDate()), {}};
    if (tipo == QLatin1String("F")) return {rtl::FormatFloat(mascaraF, v.toDouble()), mascaraF};
    QString s = v.toString();
    if (tamanho >= 1) s = s.left(int(tamanho));
    return {s, {}};
}

ValorImpresso formataCampo(const bde::Field& f, const QString& tipo, double tamanho,
                           const QString& mascaraF) {
    return formataDado(dadoDoCampo(f, tipo), tipo, tamanho, mascaraF);
}

// An empty filter also switches filtering off, so this one call both applies a filter and removes
// the previous one.
void filtraItens(bde::Table& itens, const QString& filtro) {
    itens.SetFilter(filtro);
    itens.SetFiltered(!filtro.isEmpty());
}

// Rows with these keys are repeated down the item lines although their TABELA may be something
// other than ITEMS: their values change with the item's product.
const QStringList& chavesDeItem() {
    static const QStringList c{QStringLiteral("3UNIDADE"), QStringLiteral("3DESCRICAO"),
                               QStringLiteral("9SERIE")};
    return c;
}

// Each call opens a separate table object with its own cursor, owned by the caller. Moving,
// ranging or filtering one of them therefore does not disturb another one opened on the same name.
std::unique_ptr<bde::Table> tabelaDoLayout(const char* nome) {
    auto t = std::make_unique<bde::Table>();
    t->SetDatabaseName(QStringLiteral("KALMIRO"));
    t->SetTableName(QLatin1String(nome));
    t->Open();
    return t;
}

// Moves to the row with these values; a blank value or no such row gives nullptr.
bde::Table* achaLinhaFonte(bde::Table& t, const QString& campos, const QVariantList& valores) {
    // One blank value among several is enough to give up: a product looked up by COD_PROD;UF with
    // no UF finds nothing. The pointer returned is the caller's own table standing on the row
    // found, so it owns nothing, and a later move of that table changes what it reads.
    for (const QVariant& v : valores)
        if (v.toString().trimmed().isEmpty()) return nullptr;
    return t.Locate(campos, valores) ? &t : nullptr;
}

// The next document number of the forms of receivables: PARAMETR.DB PROX_S1, taken and advanced at once.
QString proximoProxS1() {
    // The number is taken on the row just opened, identified by its row id. An empty PARAMETR
    // throws instead of inventing a number, and since Imprime calls this before touching the
    // model, the form in progress does not reach the pages.
    auto p = tabelaDoLayout("PARAMETR.DB");
    if (p->IsEmpty()) throw ErroLayout(QStringLiteral("Parâmetros do sistema não cadastrados (PARAMETR)."));
    return rtl::IntToStr(p->database()->takeNumber(p->def().name, QStringLiteral("PROX_S1"),
                                                   {QStringLiteral("_rowid_")}, {p->CurrentRow().id}));
}

} // namespace

// Points become whole vertical dots, at 72 points to the inch. The rounding happens here, once, so
// the line steps built on it are whole numbers too.
double AlturaFonte(double pontos) {
    return double(std::lround((pontos > 0 ? pontos : 8) * PontosPorPolegadaY / 72.0));
}

// A fixed-pitch font, with a typewriter style as the hint if the family is not installed. Hinting
// and kerning are off so that text takes the same width at the measuring resolution and at the
// printer's; right alignment and wrapping depend on that.
QFont FonteDraft(double pontos) {
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::TypeWriter);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    f.setPointSizeF(pontos > 0 ? pontos : 8);
    return f;
}

FontesLayout::~FontesLayout() = default;

// ---- the sources of a nota

struct FontesNota::Tabelas {
    // The unique pointers own the open tables. The plain pointers further down are either null or
    // point into one of those tables while it stands on the row that belongs to this nota, so they
    // must not outlive the struct or be deleted.
    std::unique_ptr<bde::Table> vendas, itens, receber, cfop, clientes, fornecedores, transp, observ, vended,
        param, produto, tribut, garantia;
    int controle = 0;
    bool achada = false;
    // Points at clientes or at fornecedores, depending on CLI_FORN; layout rows call either of
    // them CLIENTE.
    bde::Table* cliente = nullptr;
    bde::Table* cfopAtual = nullptr;
    bde::Table* transpAtual = nullptr;
    bde::Table* observAtual = nullptr;
    bde::Table* vendedAtual = nullptr;
    bde::Table* produtoAtual = nullptr;
    bde::Table* tributAtual = nullptr;
    bde::Table* garantiaAtual = nullptr;
};

FontesNota::FontesNota(int controle, const QString& ordemDosItens) : d_(std::make_unique<Tabelas>()) {
    Tabelas& t = *d_;
    t.controle = controle;
    t.vendas = tabelaDoLayout("VENDDEVO.DB");
    // When the controle is not found the object is still usable: the pointers to current rows stay
    // null, Fonte, Itens and Receber answer null, and Encontrada tells the caller.
    t.achada = t.vendas->FindKey({controle});
    t.param = tabelaDoLayout("PARAMETR.DB");
    t.itens = tabelaDoLayout("VENDITEM.DB");
    // The index is chosen before the range because the range works on the active index.
    // ordemDosItens therefore has to begin with the field that holds the controle, or the range
    // would select by something else.
    t.itens->SetIndexFieldNames(ordemDosItens);
    t.itens->SetRange({controle}, {controle});
    t.receber = tabelaDoLayout("CTARECEB.DB");
    t.receber->SetRange({controle}, {controle});
    t.cfop = tabelaDoLayout("ACADCFOP.DB");
    t.clientes = tabelaDoLayout("ACADCLIE.DB");
    t.fornecedores = tabelaDoLayout("ACADFORN.DB");
    t.transp = tabelaDoLayout("ACADTRAN.DB");
    t.observ = tabelaDoLayout("ACADOBSR.DB");
    t.vended = tabelaDoLayout("ACADVEND.DB");
    t.produto = tabelaDoLayout("ACADPROD.DB");
    t.tribut = tabelaDoLayout("APRDTRIB.DB");
    t.garantia = tabelaDoLayout("VENDGRNT.DB");
    if (!t.achada) return;
    bde::Table& v = *t.vendas;
    const auto campo = [&v](const char* nome) { return v.FieldByName(QLatin1String(nome)).AsString(); };
    // Anything other than exactly "Cliente" in CLI_FORN, a blank included, looks up COD_CLIENTE
    // among the suppliers.
    const bool cliente = campo("CLI_FORN") == QLatin1String("Cliente");
    t.cliente = achaLinhaFonte(cliente ? *t.clientes : *t.fornecedores, QStringLiteral("CODIGO"),
                               {campo("COD_CLIENTE")});
    t.cfopAtual = achaLinhaFonte(*t.cfop, QStringLiteral("CODIGO"), {campo("CFOP")});
    t.transpAtual = achaLinhaFonte(*t.transp, QStringLiteral("CODIGO"), {campo("COD_TRANS")});
    t.observAtual = achaLinhaFonte(*t.observ, QStringLiteral("CODIGO"), {campo("OBSERV1")});
    t.vendedAtual = achaLinhaFonte(*t.vended, QStringLiteral("CODIGO"), {campo("VENDEDOR")});
    // Before any item run the product sources stand on the first item, as the sale screen holds it.
    t.itens->First();
    NoItem();
}

FontesNota::~FontesNota() = default;

bool FontesNota::Encontrada() const {
    return d_->achada;
}

int FontesNota::Controle() const {
    return d_->controle;
}

// Maps the TABELA name of a layout row to a table standing on the right row. Null covers three
// cases alike: a nota not found, no matching or no rows, and an unknown name. The printing methods
// answer null by printing nothing for the row.
bde::Table* FontesNota::Fonte(const QString& tabela) {
    Tabelas& t = *d_;
    if (!t.achada) return nullptr;
    if (tabela == QLatin1String("VENDAS")) return t.vendas.get();
    if (tabela == QLatin1String("CFOP")) return t.cfopAtual;
    if (tabela == QLatin1String("CLIENTE")) return t.cliente;
    if (tabela == QLatin1String("ITEMS")) return t.itens->IsEmpty() ? nullptr : t.itens.get();
    if (tabela == QLatin1String("TRIBUT")) return t.tributAtual;
    if (tabela == QLatin1String("PRODUTO")) return t.produtoAtual;
    if (tabela == QLatin1String("TRANSP")) return t.transpAtual;
    if (tabela == QLatin1String("OBSERV")) return t.observAtual;
    if (tabela == QLatin1String("VENDED")) return t.vendedAtual;
    if (tabela == QLatin1String("RECEBER")) return t.receber->IsEmpty() ? nullptr : t.receber.get();
    if (tabela == QLatin1String("PARAM")) return t.param->IsEmpty() ? nullptr : t.param.get();
    if (tabela == QLatin1String("GARANTIA")) return t.garantiaAtual;
    return nullptr;
}

// Unlike Fonte("ITEMS"), this returns the table even when its range or filter leaves no rows,
// because imprimeItens needs it in order to change the filter.
bde::Table* FontesNota::Itens() {
    return d_->achada ? d_->itens.get() : nullptr;
}

bde::Table* FontesNota::Receber() {
    return d_->achada ? d_->receber.get() : nullptr;
}

// Call this after every move in the items table; the product, tax and warranty pointers do not
// follow it by themselves.
void FontesNota::NoItem() {
    Tabelas& t = *d_;
    // Cleared first, so that an item whose product is not found does not print the data of the
    // item before it.
    t.produtoAtual = t.tributAtual = t.garantiaAtual = nullptr;
    if (t.itens->IsEmpty()) return;
    const QString produto = t.itens->FieldByName(QStringLiteral("COD_PRODUTO")).AsString();
    t.produtoAtual = achaLinhaFonte(*t.produto, QStringLiteral("CODIGO"), {produto});
    // The tax row is chosen by the UF of the system parameters, not by the customer's. With no
    // parameter row the UF is blank and the tax source stays null.
    const QString uf = textoDoCampo(t.param->IsEmpty() ? nullptr : t.param.get(), QStringLiteral("UF"));
    t.tributAtual = achaLinhaFonte(*t.tribut, QStringLiteral("COD_PROD;UF"), {produto, uf});
    t.garantiaAtual = achaLinhaFonte(*t.garantia, QStringLiteral("CONTROLE;COD_PRODUTO"),
                                     {t.itens->FieldByName(QStringLiteral("CONTROLE")).AsInteger(), produto});
}

// ---- the sources of a receivable

struct FontesTitulo::Tabelas {
    // Borrowed from the caller, who must keep it open, and on the same row, while this object is
    // in use.
    bde::Table* receber = nullptr;
    std::unique_ptr<bde::Table> clientes, vendas;
    bde::Table* cliente = nullptr;
    bde::Table* nota = nullptr;
};

FontesTitulo::FontesTitulo(bde::Table& receber) : d_(std::make_unique<Tabelas>()) {
    Tabelas& t = *d_;
    t.receber = &receber;
    t.clientes = tabelaDoLayout("ACADCLIE.DB");
    t.vendas = tabelaDoLayout("VENDDEVO.DB");
    const auto campo = [&receber](const char* nome) {
        return receber.FieldByName(QLatin1String(nome)).AsString();
    };
    // Customer and nota are looked up here once, for the row receber stands on now. After moving
    // receber to another receivable a new FontesTitulo is needed, otherwise its amounts would
    // print beside the previous customer.
    t.cliente = achaLinhaFonte(*t.clientes, QStringLiteral("CODIGO"), {campo("COD_CLIENTE")});
    t.nota = achaLinhaFonte(*t.vendas, QStringLiteral("NRO_NOTA;SER_NOTA"),
                            {campo("NRO_NOTA"), campo("SER_NOTA")});
}

FontesTitulo::~FontesTitulo() = default;

bde::Table* FontesTitulo::Fonte(const QString& tabela) {
    if (tabela == QLatin1String("RECEBER")) return d_->receber;
    if (tabela == QLatin1String("CLIENTE")) return d_->cliente;
    // Names other than RECEBER and CLIENTE all lead to the nota, which is null when the
    // receivable's number or series is blank or matches no sale.
    return d_->nota;
}

// ---- the printer

struct ImpressoraLayout::Estado {
    OpcoesLayout opcoes;
    CapaLayout capa;
    std::vector<LinhaLayout> linhas;
    // Kept open on the layout's own header row after Abre, because rows with TABELA "CAPA" print
    // fields straight from it.
    std::unique_ptr<bde::Table> capaTabela;
    QString quantNota;
    double espacoFat = 0;
    // Grows by one page with each successful Imprime and is emptied by Abre, so several forms of
    // one layout can go out as a single print job.
    report::PageModel modelo;

    // The form being laid out, kept apart until it is whole.
    struct Documento {
        // An index into pagina, not a pointer, since the vector may reallocate as more texts are
        // added.
        size_t item;
        QFont fonte;
    };
    std::vector<report::PrintedItem> pagina;
    std::vector<Documento> documentos;
    int numeroPagina = 0;
    // The font size of the last printed row: the reader's texts after the rows print in it.
    double tmfonteAtual = 8;

    // The mode decides both which print path Imprime takes for the rows and whether the row's
    // FONTE is honoured.
    bool titulo() const { return opcoes.modo == ModoLayout::Titulo; }

    // In a nota the row's FONTE is ignored and the draft font is used. In titles it is used when
    // filled in, with the same fallback to 8 points.
    QFont fonteDe(const LinhaLayout& l) const {
        if (!titulo() || l.fonte.trimmed().isEmpty()) return FonteDraft(l.tmfonte);
        QFont f(l.fonte.trimmed());
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setPointSizeF(l.tmfonte > 0 ? l.tmfonte : 8);
        return f;
    }

    // Mind the units: this overload takes x already in millimetres but y in dots, while the one
    // for ValorImpresso takes both in dots. Passing a raw column here would put the text far off
    // its place. The index returned is valid until pagina is cleared.
    size_t escreve(const LinhaLayout& l, const QFont& fonte, double xMm, double yPontos, const QString& s) {
        report::PrintedItem it;
        it.kind = report::ItemKind::Text;
        it.page = numeroPagina;
        it.rect = QRectF(xMm, pontosYmm(yPontos), larguraTextoMm(fonte, s), alturaTextoMm(fonte));
        it.text = s;
        it.control = l.chave;
        it.band = capa.nome;
        it.color = Qt::black;
        it.font = fonte;
        pagina.push_back(std::move(it));
        return pagina.size() - 1;
    }

    // At the row's column, or for amounts so that the value's right end falls where the mask's would.
    size_t escreve(const LinhaLayout& l, const QFont& fonte, double xPontos, double yPontos,
                   const ValorImpresso& v) {
        // In a fixed-pitch font the ten-character "###,##0.00" makes "45,00" start five characters
        // right of the column, so amounts of different lengths end together. A text longer than
        // the mask starts left of the column by the excess.
        double x = pontosXmm(xPontos);
        if (v.mascara) x += larguraTextoMm(fonte, *v.mascara) - larguraTextoMm(fonte, v.texto);
        return escreve(l, fonte, x, yPontos, v.texto);
    }

    // These texts belong to no layout row, so a row holding just the key is made up for escreve;
    // they always print in the draft font.
    void imprimeAvulsos(const std::vector<TextoAvulso>& avulsos) {
        for (const TextoAvulso& a : avulsos) {
            LinhaLayout l;
            l.chave = a.chave;
            escreve(l, FonteDraft(a.tmfonte), pontosXmm(a.coluna), a.linha, a.texto);
        }
    }
    void imprimeNota(const LinhaLayout& l, FontesLayout& fontes);
    void imprimeValor(const LinhaLayout& l, FontesLayout& fontes, bde::Table* fonteDados);
    void imprimeItens(const LinhaLayout& l, FontesLayout& fontes);
    void corridaDeItens(const LinhaLayout& l, FontesLayout& fontes, bde::Table& itens);
    void imprimeFaturas(const LinhaLayout& l, FontesLayout& fontes);
    void imprimeServicos(const LinhaLayout& l, bde::Table* vendas);
    void imprimeTitulo(const LinhaLayout& l, FontesLayout& fontes);
    void confereExtenso(FontesLayout& fontes);
};

ImpressoraLayout::ImpressoraLayout(OpcoesLayout opcoes) : d_(std::make_unique<Estado>()) {
    d_->opcoes = std::move(opcoes);
    // Options left unset get defaults here: today's date, and numbers taken from PARAMETR. A
    // caller that supplies its own proximoDocumento keeps that counter untouched.
    if (!d_->opcoes.hoje.isValid()) d_->opcoes.hoje = win::Clock::today();
    if (!d_->opcoes.proximoDocumento) d_->opcoes.proximoDocumento = proximoProxS1;
    auto ajuste = tabelaDoLayout("AjusteSist.db");
    // Without an adjustment row the quantity mask stays empty, and corridaDeItens then uses its
    // own, and the space between invoice columns stays zero.
    if (!ajuste->IsEmpty()) {
        d_->quantNota = ajuste->FieldByName(QStringLiteral("QuantNota")).AsString();
        d_->espacoFat = std::round(ajuste->FieldByName(QStringLiteral("ESPACOFAT")).AsFloat());
    }
}

ImpressoraLayout::~ImpressoraLayout() = default;

bool ImpressoraLayout::Abre(const QString& nome, QString* erro) {
    Estado& e = *d_;
    e.capaTabela = tabelaDoLayout("NOTACAPA.DB");
    // FindKey does more than test the name: it leaves capaTabela on the row that the reads below,
    // and later the "CAPA" rows, depend on. A failure returns before the current header, rows and
    // pages are cleared.
    if (nome.trimmed().isEmpty() || !e.capaTabela->FindKey({nome.trimmed()})) {
        if (erro)
            *erro =
                nome.trimmed().isEmpty()
                    ? QStringLiteral("Configuração de impressão não informada. Nada foi impresso.")
                    : QStringLiteral("Configuração de impressão \"%1\" não encontrada. Nada foi impresso.")
                          .arg(nome.trimmed());
        return false;
    }
    bde::Table& c = *e.capaTabela;
    const auto txt = [&c](const char* f) { return c.FieldByName(QLatin1String(f)).AsString(); };
    const auto num = [&c](const char* f) { return c.FieldByName(QLatin1String(f)).AsInteger(); };
    e.capa = {};
    e.capa.tipo = txt("TIPO_CONF");
    e.capa.nome = txt("NOME_NOTA");
    e.capa.descricao = txt("DESCRICAO");
    e.capa.datrsCob = txt("DATRS_COB");
    e.capa.qtdeFat = num("QTDE_FAT");
    e.capa.qtdeFatL = num("QTDE_FATL");
    e.capa.largForm = num("LARG_FORM");
    e.capa.compForm = num("COMP_FORM");
    e.capa.qtLinServ = num("QTLIN_SERV");
    e.capa.larguServ = num("LARGU_SERV");
    e.capa.dlinhExt = num("DLINH_EXT");
    e.capa.dlargExt = num("DLARG_EXT");

    auto itens = tabelaDoLayout("NOTAITEM.DB");
    itens->SetIndexName(QStringLiteral("NOME_NOTA"));
    // The rows are matched by the name as stored in the header, not as the caller typed it.
    itens->SetRange({e.capa.nome}, {e.capa.nome});
    e.linhas.clear();
    for (itens->First(); !itens->Eof(); itens->Next()) {
        const auto t = [&itens](const char* f) { return itens->FieldByName(QLatin1String(f)).AsString(); };
        const auto n = [&itens](const char* f) {
            // Sizes and positions may be stored with fractions; rounding makes them whole dots and
            // characters, so a TAMANHO of 29.9999 keeps 30 characters instead of 29.
            return std::round(itens->FieldByName(QLatin1String(f)).AsFloat());
        };
        LinhaLayout l;
        l.chave = t("CHAVE");
        l.descricao = t("DESCRICAO");
        l.tabela = t("TABELA").trimmed();
        l.campo = t("CAMPO").trimmed();
        l.tpcampo = t("TPCAMPO").trimmed();
        l.fonte = t("FONTE");
        l.imprimir = t("IMPRIMIR");
        l.tamanho = n("TAMANHO");
        l.linha = n("LINHA");
        l.coluna = n("COLUNA");
        l.tmfonte = n("TMFONTE");
        e.linhas.push_back(std::move(l));
    }

    // The page model takes the layout's paper; a layout without one prints on A4.
    e.modelo = {};
    // LARG_FORM and COMP_FORM are tenths of a millimetre: 2100 by 2970 gives 210 by 297 mm. Both
    // must be positive for the size to be taken.
    if (e.capa.largForm > 0 && e.capa.compForm > 0)
        e.modelo.pageSize = QSizeF(e.capa.largForm / 10.0, e.capa.compForm / 10.0);
    return true;
}

const CapaLayout& ImpressoraLayout::Capa() const {
    return d_->capa;
}

const std::vector<LinhaLayout>& ImpressoraLayout::Linhas() const {
    return d_->linhas;
}

const report::PageModel& ImpressoraLayout::Paginas() const {
    return d_->modelo;
}

void ImpressoraLayout::Imprime(FontesLayout& fontes) {
    Estado& e = *d_;
    e.pagina.clear();
    e.documentos.clear();
    // The form goes on the page after the last finished one. The model's pageCount is raised only
    // at the end, so if something throws midway the next call reuses this page number.
    e.numeroPagina = e.modelo.pageCount + 1;
    e.tmfonteAtual = 8;
    // Checks the amounts in words before anything else, so an amount that cannot be written stops
    // the form before the caller's texts and progress callbacks run.
    if (e.titulo()) e.confereExtenso(fontes);
    if (e.opcoes.avulsos && e.opcoes.avulsosAntes) e.imprimeAvulsos(e.opcoes.avulsos(fontes, 8));
    const int total = int(e.linhas.size());
    int feitas = 0;
    for (const LinhaLayout& l : e.linhas) {
        ++feitas;
        // A line or column below 1 means the row has no place on the form and is skipped, even
        // when marked "Sim". Skipped rows still count for the progress, so it always reaches the
        // total.
        if (l.imprimir == QLatin1String("Sim") && l.linha >= 1 && l.coluna >= 1) {
            if (e.titulo())
                e.imprimeTitulo(l, fontes);
            else
                e.imprimeNota(l, fontes);
        }
        if (e.opcoes.progresso) e.opcoes.progresso(feitas, total);
    }
    if (e.opcoes.avulsos && !e.opcoes.avulsosAntes)
        e.imprimeAvulsos(e.opcoes.avulsos(fontes, e.tmfonteAtual));
    // The document numbers are taken once the form is whole, so a form that fails takes none.
    for (const Estado::Documento& d : e.documentos) {
        // The text laid out so far was the receivable's own document; the new number replaces it
        // in place. The width is measured again because the new number may be longer or shorter.
        // Each row recorded in documentos asks for a number of its own.
        report::PrintedItem& it = e.pagina[d.item];
        it.text = e.opcoes.proximoDocumento();
        it.rect.setWidth(larguraTextoMm(d.fonte, it.text));
    }
    // From here on the form is accepted: the page is counted and its texts move to the model.
    e.modelo.pageCount = e.numeroPagina;
    for (report::PrintedItem& it : e.pagina)
        e.modelo.items.push_back(std::move(it));
    e.pagina.clear();
}

void ImpressoraLayout::Estado::imprimeNota(const LinhaLayout& l, FontesLayout& fontes) {
    // Sorts each row of a nota into the way it prints. The order of the tests matters: fixed texts
    // have no table, SERVICO is wrapped as a memo although it is a field of the sale, and the item
    // keys must be caught before the plain single value at the end.
    bde::Table* vendas = fontes.Fonte(QStringLiteral("VENDAS"));
    const QString& tab = l.tabela;
    if (tab == QLatin1String("CLIENTE") &&
        textoDoCampo(vendas, QStringLiteral("COD_CLIENTE")).trimmed().isEmpty())
        return;
    if (tab == QLatin1String("OBSERV") && textoDoCampo(vendas, QStringLiteral("OBSERV1")).trimmed().isEmpty())
        return;
    if (tab == QLatin1String("TRANSP") &&
        textoDoCampo(vendas, QStringLiteral("COD_TRANS")).trimmed().isEmpty())
        return;
    const QFont fonte = fonteDe(l);
    // Set before the tests below, so a row that then prints nothing, such as a discount label
    // without a discount, still counts as the last size. Titles do not pass here and leave it at
    // 8.
    tmfonteAtual = l.tmfonte > 0 ? l.tmfonte : 8;
    const double desconto = vendas ? vendas->FieldByName(QStringLiteral("VL_DESC")).AsFloat() : 0;

    if (tab.isEmpty()) {
        // Without a table, CAMPO is the literal text to print. The two X marks exclude each other
        // through the CFOP's first digit: 5102 prints 0SAIDA_X and skips 0ENTRA_X, and 1202 does
        // the reverse.
        const QString cfop = textoDoCampo(vendas, QStringLiteral("CFOP")).trimmed();
        const bool saida = cfop.startsWith(QLatin1Char('5')) || cfop.startsWith(QLatin1Char('6'));
        if (l.chave == QLatin1String("3LBL_DESC") && !(desconto > 0)) return;
        if (l.chave == QLatin1String("0SAIDA_X") && !saida) return;
        if (l.chave == QLatin1String("0ENTRA_X") && saida) return;
        escreve(l, fonte, pontosXmm(l.coluna), l.linha, l.campo);
        return;
    }
    if (l.campo == QLatin1String("SERVICO")) {
        imprimeServicos(l, vendas);
        return;
    }
    if (tab == QLatin1String("ITEMS") || chavesDeItem().contains(l.chave)) {
        // With this option the series row prints once as a single value, from the row its source
        // stands on, before the run down the items prints it again.
        if (opcoes.serieAntesDaCorrida && l.chave == QLatin1String("9SERIE") && tab != QLatin1String("ITEMS"))
            imprimeValor(l, fontes, fontes.Fonte(tab));
        imprimeItens(l, fontes);
        return;
    }
    if (tab == QLatin1String("RECEBER")) {
        imprimeFaturas(l, fontes);
        return;
    }
    imprimeValor(l, fontes, fontes.Fonte(tab));
}

void ImpressoraLayout::Estado::imprimeValor(const LinhaLayout& l, FontesLayout& fontes,
                                            bde::Table* fonteDados) {
    // A source without a row leaves the place on the form blank.
    if (!fonteDados) return;
    bde::Table* vendas = fontes.Fonte(QStringLiteral("VENDAS"));
    const QString& tab = l.tabela;
    const QFont fonte = fonteDe(l);
    const double desconto = vendas ? vendas->FieldByName(QStringLiteral("VL_DESC")).AsFloat() : 0;
    if (l.campo == QLatin1String("CTA_FRETE")) {
        // The freight account prints as a code, read from the sale whatever the row's TABELA:
        // blank or "Emitente" gives 1, any other value 2.
        const QString conta = textoDoCampo(vendas, QStringLiteral("CTA_FRETE")).trimmed();
        const bool emitente = conta.isEmpty() || conta == QLatin1String("Emitente");
        escreve(l, fonte, pontosXmm(l.coluna), l.linha, emitente ? QStringLiteral("1") : QStringLiteral("2"));
        return;
    }
    // A discount of zero leaves its space empty instead of printing 0,00, matching the 3LBL_DESC
    // label that imprimeNota drops in the same case.
    if (l.tpcampo == QLatin1String("F") && l.campo == QLatin1String("VL_DESC") && !(desconto > 0)) return;
    const bde::Field* campo = &fonteDados->FieldByName(l.campo);
    // The CGC row also serves customers who are persons: a CPF with at least one character beyond
    // punctuation takes its place. CLI_FORN is tested first, so the CPF field is not asked of the
    // suppliers' table.
    if (tab == QLatin1String("CLIENTE") && l.campo == QLatin1String("CGC") &&
        textoDoCampo(vendas, QStringLiteral("CLI_FORN")) == QLatin1String("Cliente")) {
        const bde::Field& cpf = fonteDados->FieldByName(QStringLiteral("CPF"));
        if (documentoPreenchido(cpf.AsString())) campo = &cpf;
    }
    // The caller may replace a value; nullopt means "use the field". A replacement still goes
    // through the row's kind, TAMANHO and mask.
    const std::optional<QVariant> dado =
        opcoes.valorDoCampo ? opcoes.valorDoCampo(tab, l.campo) : std::nullopt;
    const ValorImpresso v = dado ? formataDado(*dado, l.tpcampo, l.tamanho, kMascaraValorLayout)
                                 : formataCampo(*campo, l.tpcampo, l.tamanho, kMascaraValorLayout);
    escreve(l, fonte, l.coluna, l.linha, v);
    // Continues a long text on a second line. With TAMANHO 40, characters 1 to 40 print on the
    // row's line and 41 to 80 the given number of dots below it; the rest is not printed. It needs
    // a TAMANHO of at least 1 to know where to cut.
    if (opcoes.segundaLinha && l.campo == opcoes.segundaLinha->campo && l.tpcampo == QLatin1String("S") &&
        l.tamanho >= 1) {
        const QString resto =
            (dado ? dado->toString() : campo->AsString()).mid(int(l.tamanho), int(l.tamanho));
        if (!resto.isEmpty())
            escreve(l, fonte, pontosXmm(l.coluna), l.linha + opcoes.segundaLinha->abaixo, resto);
    }
}

void ImpressoraLayout::Estado::imprimeItens(const LinhaLayout& l, FontesLayout& fontes) {
    bde::Table* itens = fontes.Itens();
    if (!itens) return;
    // Either filter being set splits the items into two blocks: rows whose key begins with 4 run
    // over the first filter, the other item rows over the second. With both empty the items run
    // unfiltered.
    const bool blocos = !opcoes.filtroItensBloco4.isEmpty() || !opcoes.filtroOutrosItens.isEmpty();
    if (!blocos) {
        corridaDeItens(l, fontes, *itens);
        return;
    }
    filtraItens(*itens,
                l.chave.startsWith(QLatin1Char('4')) ? opcoes.filtroItensBloco4 : opcoes.filtroOutrosItens);
    corridaDeItens(l, fontes, *itens);
    // The other items from here on, the products on the first of them.
    filtraItens(*itens, opcoes.filtroOutrosItens);
    // The filter has changed the current item, so the product pointers are looked up again;
    // otherwise later rows that read PRODUTO or TRIBUT would print the data of the last item of
    // the run.
    itens->First();
    fontes.NoItem();
}

void ImpressoraLayout::Estado::corridaDeItens(const LinhaLayout& l, FontesLayout& fontes, bde::Table& itens) {
    if (itens.IsEmpty()) return;
    const QFont fonte = fonteDe(l);
    const double passo = passoDeLinha(l.tmfonte);
    itens.First();
    // A first item without a product code marks a nota with no regular product lines. Depending on
    // the option, nothing prints, or the loop starts on the last item and so prints that one
    // alone.
    if (itens.FieldByName(QStringLiteral("COD_PRODUTO")).AsString().trimmed().isEmpty()) {
        if (opcoes.corridaVaziaSemProduto) return;
        itens.Last();
    }
    QString mascara = kMascaraValorLayout;
    // The mask also fixes where the column ends, so quantities and weights follow the configured
    // number of decimals. PERC_ICMS prints without decimals in a five-character field: 18 starts
    // three characters to the right of its column.
    if (l.campo == QLatin1String("QUANTIDADE") || l.campo == QLatin1String("TT_PBRUTO") ||
        l.campo == QLatin1String("TT_PLIQUI"))
        // Without a mask (a new installation) a quantity ends where the mask would, not on the column
        // before it, over the unit.
        mascara = quantNota.trimmed().isEmpty() ? QStringLiteral("###,##0.000") : quantNota;
    else if (l.campo == QLatin1String("PERC_ICMS"))
        mascara = QStringLiteral("###00");
    double y = l.linha;
    for (; !itens.Eof(); itens.Next()) {
        // Must come before Fonte, which returns the pointers that NoItem sets for this item.
        fontes.NoItem();
        bde::Table* fonteDados = l.tabela == QLatin1String("ITEMS") ? &itens : fontes.Fonte(l.tabela);
        if (fonteDados) {
            ValorImpresso v = formataCampo(fonteDados->FieldByName(l.campo), l.tpcampo, l.tamanho, mascara);
            // The serial number goes after the description padded to 31 characters, so it starts
            // at the 32nd. A longer description is not cut here and pushes the serial number to
            // the right.
            if (l.chave == QLatin1String("3DESCRICAO"))
                v.texto = v.texto.leftJustified(31, QLatin1Char(' ')) +
                          textoDoCampo(fontes.Fonte(QStringLiteral("GARANTIA")), QStringLiteral("NRO_SERIE"));
            escreve(l, fonte, l.coluna, y, v);
        }
        // Advances even when the item had no source row. Each layout row runs down the items
        // separately, so skipping the step would put the following values beside the wrong items.
        y += passo;
    }
}

void ImpressoraLayout::Estado::imprimeFaturas(const LinhaLayout& l, FontesLayout& fontes) {
    bde::Table* receber = fontes.Receber();
    if (!receber || receber->IsEmpty()) return;
    const QFont fonte = fonteDe(l);
    const double passo = passoDeLinha(l.tmfonte);
    // A count of columns below one is one column.
    const int colunas = std::max(capa.qtdeFat, 1);
    // LARG_FORM is in tenths of a millimetre and an inch has 254 of them, which gives the paper's
    // width in dots.
    const int larguraPagina = int(capa.largForm * PontosPorPolegadaX / 254.0);
    // Both operands of the division are integers, so the fraction is dropped before the space is
    // subtracted: 1000 dots in 3 columns advance 333 less ESPACOFAT.
    const double avanco = larguraPagina / colunas - espacoFat;
    double x = l.coluna;
    double y = l.linha;
    int naLinha = 0;
    int linha = 1;
    // The labelled form is one string starting at the column, without the right alignment that the
    // plain amount gets.
    const bool rotulado = opcoes.valorFaturaComRotulo && l.campo == QLatin1String("VALOR");
    for (receber->First(); !receber->Eof(); receber->Next()) {
        const bde::Field& campo = receber->FieldByName(l.campo);
        if (rotulado)
            escreve(l, fonte, pontosXmm(x), y,
                    QStringLiteral("VALOR: R$ ") + rtl::FormatFloat(kMascaraValorLayout, campo.AsFloat()));
        else
            escreve(l, fonte, x, y, formataCampo(campo, l.tpcampo, l.tamanho, kMascaraValorLayout));
        x += avanco;
        // Installments fill a line from left to right before going down. With QTDE_FAT 3 and
        // QTDE_FATL 2 the sixth one raises linha to 3 and ends the loop, so further installments
        // are not printed. Since the test comes after a full line, at least one line prints even
        // when QTDE_FATL is 0.
        if (++naLinha < colunas) continue;
        x = l.coluna;
        naLinha = 0;
        if (++linha > capa.qtdeFatL) break;
        y += passo;
    }
}

// The services text as the sale screen's memo shows it LARGU_SERV pixels wide: paragraphs wrapped at
// blanks, a word longer than the line cut where it reaches the edge.
QStringList LinhasDoMemo(const QString& texto, double larguraPixels) {
    // Wrapping is measured in the 8 point draft font at 96 pixels per inch, whatever font the row
    // prints in, so changing the row's font does not change where the lines break.
    const QFont fonte = FonteDraft(8);
    const auto largura = [&fonte](const QString& s) { return larguraTextoMm(fonte, s) * 96.0 / 25.4; };
    QString normal = texto;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList paragrafos = normal.split(QLatin1Char('\n'));
    // A line break at the very end closes the last paragraph and does not open another, so "A"
    // followed by a break is one line, not two. Blank paragraphs in the middle are kept as blank
    // lines.
    if (normal.endsWith(QLatin1Char('\n'))) paragrafos.removeLast();
    QStringList linhas;
    for (const QString& p : paragrafos) {
        QString linha;
        int i = 0;
        if (p.isEmpty()) linhas << QString();
        while (i < p.size()) {
            // The next word with the blanks before it.
            int fim = i;
            while (fim < p.size() && p.at(fim) == QLatin1Char(' '))
                ++fim;
            while (fim < p.size() && p.at(fim) != QLatin1Char(' '))
                ++fim;
            const QString pedaco = p.mid(i, fim - i);
            if (largura(linha + pedaco) <= larguraPixels) {
                linha += pedaco;
                i = fim;
                continue;
            }
            // The pending word does not fit: the line is closed and the blanks before the word are
            // dropped, so the next line starts with the word itself. i stays on the word, which
            // the next pass measures against an empty line.
            if (!linha.trimmed().isEmpty()) {
                linhas << linha;
                linha.clear();
                while (i < p.size() && p.at(i) == QLatin1Char(' '))
                    ++i;
                continue;
            }
            // A word wider than the line: as many characters as fit.
            int n = 1;
            const QString palavra = pedaco.trimmed();
            // At least one character is taken even if none fits, which keeps the loop advancing
            // for a width of zero. With room for ten characters, "ABCDEFGHIJKLM NO" becomes
            // "ABCDEFGHIJ" and then "KLM NO".
            while (n < palavra.size() && largura(palavra.left(n + 1)) <= larguraPixels)
                ++n;
            linhas << palavra.left(n);
            i = int(p.indexOf(palavra, i)) + n;
        }
        if (!linha.isEmpty()) linhas << linha;
    }
    return linhas;
}

void ImpressoraLayout::Estado::imprimeServicos(const LinhaLayout& l, bde::Table* vendas) {
    if (!vendas) return;
    const QFont fonte = fonteDe(l);
    const double passo = passoDeLinha(l.tmfonte);
    const QStringList linhas = LinhasDoMemo(textoDoCampo(vendas, QStringLiteral("SERVICO")), capa.larguServ);
    double y = l.linha;
    // QTLIN_SERV is the room the form has for services; wrapped lines beyond it are not printed.
    for (int i = 0; i < linhas.size() && i < capa.qtLinServ; ++i) {
        escreve(l, fonte, pontosXmm(l.coluna), y, linhas.at(i));
        y += passo;
    }
}

void ImpressoraLayout::Estado::confereExtenso(FontesLayout& fontes) {
    for (const LinhaLayout& l : linhas) {
        // The same conditions under which Imprime prints a row, so an amount in a row that will
        // not print cannot stop the form. Keep the two tests in step.
        if (l.chave != QLatin1String("40EXTEN") || l.imprimir != QLatin1String("Sim") || l.linha < 1 ||
            l.coluna < 1)
            continue;
        bde::Table* t = l.tabela == QLatin1String("CAPA") ? capaTabela.get() : fontes.Fonte(l.tabela);
        if (!t) continue;
        QStringList dummy;
        QString erro;
        if (!ExtensoTitulo(t->FieldByName(l.campo).AsFloat(), capa.dlargExt, &dummy, &erro))
            throw ErroLayout(erro);
    }
}

void ImpressoraLayout::Estado::imprimeTitulo(const LinhaLayout& l, FontesLayout& fontes) {
    const QFont fonte = fonteDe(l);
    if (l.tabela.isEmpty()) {
        escreve(l, fonte, pontosXmm(l.coluna), l.linha, l.campo);
        return;
    }
    // "CAPA" means the layout's own header and is not known to the sources, so it is resolved
    // before asking them.
    bde::Table* fonteDados = l.tabela == QLatin1String("CAPA") ? capaTabela.get() : fontes.Fonte(l.tabela);
    if (!fonteDados) return;

    if (l.chave == QLatin1String("40EXTEN")) {
        QStringList linhasExtenso;
        QString erro;
        if (!ExtensoTitulo(fonteDados->FieldByName(l.campo).AsFloat(), capa.dlargExt, &linhasExtenso, &erro))
            throw ErroLayout(erro);
        double y = l.linha;
        // DLINH_EXT counts the lines after the first: 0 prints one line and 1 prints both lines
        // that ExtensoTitulo gives. An empty line, which results from a DLARG_EXT of zero, ends
        // the loop.
        for (int i = 0; i < linhasExtenso.size() && i <= capa.dlinhExt; ++i) {
            if (linhasExtenso.at(i).isEmpty()) break;
            escreve(l, fonte, pontosXmm(l.coluna), y, linhasExtenso.at(i));
            y += passoDeLinha(l.tmfonte);
        }
        return;
    }

    // Address rows print the billing address where the customer has one.
    static const QHash<QString, std::pair<QString, QString>> enderecos = {
        {QStringLiteral("4ENDERE"), {QStringLiteral("COBR_ENDER"), QStringLiteral("ENDERECO")}},
        {QStringLiteral("4CIDADE"), {QStringLiteral("COBR_CIDAD"), QStringLiteral("CIDADE")}},
        {QStringLiteral("4UF"), {QStringLiteral("COBR_UF"), QStringLiteral("UF")}},
        {QStringLiteral("4CEP"), {QStringLiteral("COBR_CEP"), QStringLiteral("CEP")}},
        {QStringLiteral("4CGCCPF"), {QStringLiteral("CGC"), QStringLiteral("CPF")}},
        {QStringLiteral("35PRACA_PG"), {QStringLiteral("COBR_CIDAD"), QStringLiteral("CIDADE")}},
    };
    const bde::Field* campo = &fonteDados->FieldByName(l.campo);
    // For the keys above, the pair of fields decides and the row's CAMPO is ignored: the first
    // field if it is filled, otherwise the second. Both are read from the row's own source, so
    // such rows must name a table that has them.
    if (auto it = enderecos.constFind(l.chave); it != enderecos.constEnd()) {
        const bde::Field& preferido = fonteDados->FieldByName(it->first);
        campo = preferido.AsString().trimmed().isEmpty() ? &fonteDados->FieldByName(it->second) : &preferido;
    } else if (l.chave == QLatin1String("1ALOCPG") && campo->AsString().trimmed().isEmpty()) {
        bde::Table* cliente = fontes.Fonte(QStringLiteral("CLIENTE"));
        if (!cliente) return;
        const bde::Field& cobranca = cliente->FieldByName(QStringLiteral("COBR_CIDAD"));
        campo = cobranca.AsString().trimmed().isEmpty() ? &cliente->FieldByName(QStringLiteral("CIDADE"))
                                                        : &cobranca;
    }

    ValorImpresso v = formataCampo(*campo, l.tpcampo, l.tamanho, kMascaraValorLayout);
    // Only text rows without a TAMANHO can stand for the nota's number or the document below;
    // giving such a row a length prints its value unchanged.
    const bool texto0 = l.tpcampo != QLatin1String("I") && l.tpcampo != QLatin1String("D") &&
                        l.tpcampo != QLatin1String("F") && l.tamanho < 1;
    // A blank text never stands for the receivable's number or document.
    if (texto0 && !v.texto.trimmed().isEmpty()) {
        bde::Table* receber = fontes.Fonte(QStringLiteral("RECEBER"));
        // The comparison is by value, not by field name, and the nota's number is tested first.
        // The year comes from opcoes.hoje: for nota 1234 and a date of 05/03/2024, the characters
        // at positions 8 and 9 give 1234/24.
        if (receber && v.texto == receber->FieldByName(QStringLiteral("NRO_NOTA")).AsString()) {
            v.texto += QLatin1Char('/') + rtl::DateToStr(opcoes.hoje).mid(8, 2);
        } else if (receber && !opcoes.documentoComoEsta &&
                   v.texto == receber->FieldByName(QStringLiteral("DOCUMENTO")).AsString()) {
            // Written with the present document as a placeholder and remembered by index; Imprime
            // puts the new number in once the whole form has been laid out. With documentoComoEsta
            // the document prints as it is and no number is taken.
            documentos.push_back({escreve(l, fonte, pontosXmm(l.coluna), l.linha, v.texto), fonte});
            return;
        }
    }
    escreve(l, fonte, l.coluna, l.linha, v);
}

bool ImpressoraLayout::AltConfI(QPrinter& printer) const {
    if (!printer.isValid()) return false;
    // The size must match exactly and the margins are zero because the model's positions count
    // from the edge of the paper; a nearby standard size or a margin would shift the texts off the
    // pre-printed fields.
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageSize(
        QPageSize(d_->modelo.pageSize, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    return true;
}

bool ImpressoraLayout::Envia(QString* erro) const {
    QPrinter printer(QPrinter::HighResolution);
    printers::SaidaPagina saida;
    const QString& tipo = d_->capa.tipo;
    const QString oQue = tipo == QLatin1String("Bloqueto")   ? QStringLiteral("o bloqueto")
                         : tipo == QLatin1String("Duplicat") ? QStringLiteral("a duplicata")
                                                             : QStringLiteral("a nota");
    // Nothing is painted if the preparation is refused; in that case erro is left to Prepara. The
    // page setup follows it, so the layout's paper is applied to the printer as prepared.
    if (!saida.Prepara(printer, d_->capa.nome, oQue, erro)) return false;
    AltConfI(printer);
    if (!d_->modelo.paint(printer)) {
        if (erro) *erro = QStringLiteral("Não foi possível imprimir %1").arg(oQue);
        return false;
    }
    return saida.Conclui(printer, erro);
}

bool ImpressoraLayout::SalvaPdf(const QString& caminho) const {
    // Writes the same pages that Envia would paint, without needing a printer.
    return d_->modelo.savePdf(caminho);
}

QString LayoutDaNota(const QString& serie) {
    auto p = tabelaDoLayout("PARAMETR.DB");
    if (p->IsEmpty()) return {};
    // The series set as SERIE1 uses the consumer layout and any other uses PATHNTA1. An empty
    // result, from a missing parameter row or a blank path, is not handled here: Abre refuses it
    // with a message.
    const bool consumidor = serie.trimmed() == p->FieldByName(QStringLiteral("SERIE1")).AsString().trimmed();
    return p->FieldByName(consumidor ? QStringLiteral("PATHNTCONS") : QStringLiteral("PATHNTA1"))
        .AsString()
        .trimmed();
}

bool ImprimeComLayout(ImpressoraLayout& impressora, FontesNota& fontes, QString* erro) {
    if (!fontes.Encontrada()) {
        if (erro)
            *erro = QStringLiteral("Nota não encontrada (controle %1). Nada foi impresso.")
                        .arg(fontes.Controle());
        return false;
    }
    const QString serie = textoDoCampo(fontes.Fonte(QStringLiteral("VENDAS")), QStringLiteral("SER_NOTA"));
    if (!impressora.Abre(LayoutDaNota(serie), erro)) return false;
    // Database and layout errors become a message and a false result; other exceptions pass
    // through. Sending comes after the whole layout has succeeded, so a failure here leaves no
    // half-printed form.
    try {
        impressora.Imprime(fontes);
    } catch (const bde::EDatabaseError& e) {
        if (erro) *erro = e.message();
        return false;
    } catch (const ErroLayout& e) {
        if (erro) *erro = e.mensagem();
        return false;
    }
    return impressora.Envia(erro);
}

bool ImprimeNota(int controle, QString* erro) {
    FontesNota fontes(controle);
    ImpressoraLayout impressora;
    return ImprimeComLayout(impressora, fontes, erro);
}

// ---- amount in words

namespace {

// Takes exactly three digits. The blanks around the words are uneven, so joined words may have two
// blanks between them: "123" gives "CENTO E VINTE E  TRES ". They count towards the line's length,
// and justificaExtenso treats such a run as one gap.
QString palavrasDoGrupo(const QString& g) {
    static const char* const unidades[] = {"",        "UM ",    "DOIS ",  " TRES ", " QUATRO ",
                                           " CINCO ", " SEIS ", " SETE ", " OITO ", " NOVE "};
    static const char* const dezenas[] = {"",           "",          "VINTE ",   "TRINTA ",  "QUARENTA ",
                                          "CINQUENTA ", "SESSENTA ", "SETENTA ", "OITENTA ", "NOVENTA "};
    static const char* const centenas[] = {"",
                                           "CENTO ",
                                           "DUZENTOS ",
                                           "TREZENTOS ",
                                           "QUATROCENTOS ",
                                           "QUINHENTOS ",
                                           "SEISCENTOS ",
                                           "SETECENTOS ",
                                           "OITOCENTOS ",
                                           "NOVECENTOS "};
    static const char* const dez[] = {"DEZ ",    "ONZE ",      " DOZE ",     "TREZE ",   "QUATORZE ",
                                      "QUINZE ", "DEZESSEIS ", "DEZESSETE ", "DEZOITO ", "DEZENOVE "};
    if (g == QLatin1String("000")) return {};
    const int c = g.at(0).digitValue(), d = g.at(1).digitValue(), u = g.at(2).digitValue();
    QString s;
    // Exactly 100 is "CEM"; with anything after it the hundred becomes "CENTO".
    if (c) s += g == QLatin1String("100") ? QStringLiteral("CEM ") : QLatin1String(centenas[c]);
    // Ten to nineteen are single words, so the units digit is used up here: "115" gives "CENTO E
    // QUINZE ".
    if (d == 1) {
        if (c) s += QStringLiteral("E ");
        s += QLatin1String(dez[u]);
        return s;
    }
    if (d >= 2) {
        if (c) s += QStringLiteral("E ");
        s += QLatin1String(dezenas[d]);
    }
    if (u) {
        if (c || d) s += QStringLiteral("E ");
        s += QLatin1String(unidades[u]);
    }
    return s;
}

// Blanks added at the rightmost gaps between words, a pass at a time, until the line is `largura` long.
QString justificaExtenso(QString parte, int largura) {
    // Each pass adds one blank to as many gaps as are needed, starting at the right. "A B C"
    // stretched to 8 becomes "A  B  C" and then "A  B   C". Blanks at the start are not a gap, and
    // a text with no gap is returned short.
    while (parte.size() < largura) {
        std::vector<int> vaos; // where each gap's blanks begin, left to right
        for (int i = 1; i < parte.size(); ++i)
            if (parte.at(i) == QLatin1Char(' ') && parte.at(i - 1) != QLatin1Char(' ')) vaos.push_back(i);
        if (vaos.empty()) break;
        const int faltam = largura - int(parte.size());
        const int n = std::min<int>(faltam, int(vaos.size()));
        // Inserting from right to left keeps the positions collected for the earlier gaps valid.
        for (int k = 0; k < n; ++k)
            parte.insert(vaos[vaos.size() - 1 - k], QLatin1Char(' '));
    }
    return parte;
}

} // namespace

bool ExtensoTitulo(double valor, int largura, QStringList* linhas, QString* erro) {
    // On success gives two lines of largura characters each, with the unused end filled with
    // asterisks. On failure linhas is left as it was and erro explains why.
    if (valor < 0) {
        if (erro) *erro = QStringLiteral("O valor deve ser maior ou igual a 0,00");
        return false;
    }
    const QString s = core::PreencheZeros(valor, 13, 2);
    // Thirteen characters hold up to 999.999.999,99; a larger amount would lose its highest digits.
    if (!(valor < 1e9) || s.size() != 13 || s.at(0) != QLatin1Char('0')) {
        if (erro)
            *erro = QStringLiteral("Valor %1 acima de 999.999.999,99: não pode ser escrito por extenso.")
                        .arg(rtl::FormatFloat(kMascaraValorLayout, valor));
        return false;
    }
    // The integer part is cut into groups of three after the leading zero: 1234,56 gives "000",
    // "001" and "234". The cents get a zero in front so that they too form a group of three
    // digits.
    const QString mi = s.mid(1, 3), mil = s.mid(4, 3), un = s.mid(7, 3), ct = QLatin1Char('0') + s.right(2);
    const int nMi = mi.toInt(), nMil = mil.toInt(), nUn = un.toInt(), nCt = ct.toInt();
    QString t;
    if (nMi) t += palavrasDoGrupo(mi) + (nMi == 1 ? QStringLiteral("MILHAO ") : QStringLiteral("MILHOES "));
    t.prepend(QLatin1Char(' '));
    if (nMil) t += palavrasDoGrupo(mil) + QStringLiteral("MIL ");
    // The "E" joins thousands and units only when there are no cents, since the cents bring their
    // own: 1200,00 is "UM MIL E DUZENTOS REAIS", while 1200,50 has no "E" after "MIL".
    if (nMil && nUn && !nCt) t += QStringLiteral("E ");
    // The singular is used only when the whole integer part is 1, so 1001 still says "REAIS". An
    // amount below one real names no currency unit and goes straight to the cents.
    if (nUn)
        t += palavrasDoGrupo(un) +
             ((mi + mil + un).toInt() == 1 ? QStringLiteral("REAL ") : QStringLiteral("REAIS "));
    else if (nMi || nMil)
        t += QStringLiteral("REAIS ");
    if (nCt) {
        if (nMi || nMil || nUn) t += QStringLiteral(" E ");
        t += palavrasDoGrupo(ct) + (nCt == 1 ? QStringLiteral("CENTAVO") : QStringLiteral("CENTAVOS"));
    }
    t += QLatin1Char(' ');

    const int w = std::max(largura, 0);
    QString junto;
    for (int p = 0; p < 2; ++p) {
        // The cut falls at a fixed character count, even inside a word, and text beyond two lines
        // is lost.
        QString parte = t.mid(p * w, w);
        while (parte.endsWith(QLatin1Char(' ')))
            parte.chop(1);
        const int falta = w - int(parte.size());
        // A piece at most 20 characters short is stretched to the full width, so the text
        // continues at the start of the second line. A shorter one is left alone, as its gaps
        // would become too wide, and is completed with asterisks.
        if (falta >= 1 && falta <= 20 && !parte.endsWith(QLatin1Char('.')))
            parte = justificaExtenso(parte, w);
        junto += parte;
    }
    while (junto.endsWith(QLatin1Char(' ')))
        junto.chop(1);
    // For 1,00 and a width of 40, " UM REAL" takes 8 characters, so the first line ends in 32
    // asterisks and the second is all asterisks. An amount of zero has no words and fills both
    // lines with them.
    junto = junto.leftJustified(2 * w, QLatin1Char('*'), true);
    if (linhas) *linhas = {junto.left(w), junto.mid(w, w)};
    return true;
}

} // namespace notas
