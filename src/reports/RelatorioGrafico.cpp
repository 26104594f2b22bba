/*
 * Turns a report definition into a graphic report: header, column captions, detail lines, linked
 * item tables, groups and sums are laid out from data. The constructors build the whole layout
 * once, through inicia and montaBandas; Executa then opens the data, offers the printer dialog and
 * starts the preview. Query feeds the bands, and the per-row texts and group captions read the row
 * it stands on when they are worked out. The header texts are filled when printing starts, from
 * the definition or from the selection screen.
 */
#include "RelatorioGrafico.h"

#include "SelecaoRelatorio.h"

#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/report/QuickRep.h"

#include <QPrinter>

#include <memory>

namespace reports {

using namespace report;

namespace {
constexpr double kLargura = 190; // portrait A4 within 10 mm margins
}

// The table is opened at the first row asked for, so making a definition needs no database access.
// The row's code is searched in the chave field and the resultado field comes back as text.
std::function<QString(bde::Table&)> TextoPorCodigo(const QString& campo, const QString& tabela,
                                                   const QString& resultado, const QString& chave) {
    // Shared ownership, because a std::function is copied along with the definition and the list
    // of texts; the copies use one open table, released with the last of them.
    auto registro = std::make_shared<bde::Table>();
    registro->SetTableName(tabela);
    return [registro, campo, resultado, chave](bde::Table& linha) {
        if (!registro->Active()) registro->Open();
        const QString codigo = linha.FieldByName(campo).AsString();
        return registro->Lookup(chave, {codigo}, resultado).toString();
    };
}

// The definition is copied into m_def, since callbacks set up during layout read it while
// printing. The screen is not copied: it is read again in Executa and when the header fills, so it
// must still exist then.
TRel_Base::TRel_Base(TSelR_Base* tela, const DefinicaoRelatorio& def)
    : vcl::TForm(tela), m_tela(tela), m_def(def) {
    inicia();
}

// With no screen, m_tela stays null and the selection box can come from m_def.selecao alone.
TRel_Base::TRel_Base(QWidget* owner, const DefinicaoRelatorio& def)
    : vcl::TForm(owner), m_tela(nullptr), m_def(def) {
    inicia();
}

void TRel_Base::inicia() {
    Query = new bde::Query(this);
    Query->setObjectName(QStringLiteral("Query"));
    wwtbl_parametros = new bde::Table(this);
    wwtbl_parametros->SetDatabaseName(QStringLiteral("KALMIRO1"));
    wwtbl_parametros->SetTableName(QStringLiteral("PARAMETR.DB"));
    QuickRep1 = new TQuickRep(this);
    QuickRep1->setObjectName(QStringLiteral("QuickRep1"));
    QuickRep1->ReportTitle = m_def.titulo;
    QuickRep1->DataSet = Query;
    QuickRep1->Zoom = 80;
    QuickRep1->PrintIfEmpty = false;
    QuickRep1->FirstPageHeader = true;
    QuickRep1->LastPageFooter = true;
    QuickRep1->Orientation = m_def.paisagem ? PageOrientation::Landscape : PageOrientation::Portrait;
    QuickRep1->BeforePrint = [this](TQuickRep&, bool&) { QuickRep1BeforePrint(); };
    montaBandas();
    // The hook runs last, so it finds the bands finished and can override what the general layout
    // set.
    if (m_def.ajustaGrafico) m_def.ajustaGrafico(*this);
}

TRel_Base::~TRel_Base() = default;

TQRControl* TRel_Base::Sel(int i) const {
    return EmpresaTitulo->Control(QStringLiteral("Sel%1").arg(i));
}

TQRControl* TRel_Base::Val(int i) const {
    return EmpresaTitulo->Control(QStringLiteral("Val%1").arg(i));
}

// Positions are in millimetres. Columns and item tables come first, then the groups, then their
// footers, because a footer is attached through Grupos, which must already be filled in definition
// order.
void TRel_Base::montaBandas() {
    // Landscape A4 is 297 mm wide; less two 10 mm margins, that gives 277.
    const double largura = m_def.paisagem ? 277 : kLargura;
    const bool cad = m_def.nomesCadastro;
    EmpresaTitulo = &QuickRep1->AddBand(BandType::PageHeader, cad ? QStringLiteral("PageHeaderBand1")
                                                                  : QStringLiteral("EmpresaTitulo"));
    EmpresaTitulo->Height = 34;
    TQRControl& empresa = EmpresaTitulo->Label(QStringLiteral("Empresa"), QString(), 0, 0, largura);
    empresa.Alignment = Qt::AlignHCenter;
    empresa.Height = 7;
    empresa.Font = QFont(QStringLiteral("Arial"), 14, QFont::Bold);
    empresa.FontColor = Qt::blue;
    TQRControl& titulo = EmpresaTitulo->Label(QStringLiteral("Titulo"), m_def.titulo, 0, 8, largura);
    titulo.Alignment = Qt::AlignHCenter;
    titulo.Font = QFont(QStringLiteral("Arial"), 11, QFont::Bold);
    TQRControl& logo = EmpresaTitulo->Image(QStringLiteral("Logo"), QImage(), 0, 0, 30, 16);
    logo.Stretch = true;
    EmpresaTitulo->Label(QStringLiteral("LblData"), QStringLiteral("Data:"), largura - 40, 0);
    EmpresaTitulo->SysData(QStringLiteral("DataSistema"), SysDataKind::Date, largura - 28, 0);
    EmpresaTitulo->Label(QStringLiteral("LblPagina"), QStringLiteral("Página:"), largura - 40, 5);
    EmpresaTitulo->SysData(QStringLiteral("Pagina"), SysDataKind::PageNumber, largura - 28, 5);
    TQRControl& caixa =
        EmpresaTitulo->Shape(QStringLiteral("Selecao"), ShapeKind::Rectangle, 0, 16, largura, 17);
    caixa.PenWidth = 0.2;
    EmpresaTitulo->Label(QStringLiteral("LblSelecao"), QStringLiteral("Seleção"), 2, 16).Font =
        QFont(QStringLiteral("Arial"), 7, QFont::Bold);
    // Two rows of two pairs: 1 and 2 at height 21, 3 and 4 at 27. In portrait the right-hand pairs
    // start at 190 / 2 = 95 and their values at 121.
    for (int i = 1; i <= 4; ++i) {
        const double x = i % 2 ? 2 : largura / 2;
        const double y = i <= 2 ? 21 : 27;
        EmpresaTitulo->Label(QStringLiteral("Sel%1").arg(i), QString(), x, y).Font =
            QFont(QStringLiteral("Arial"), 8, QFont::Bold);
        EmpresaTitulo->Label(QStringLiteral("Val%1").arg(i), QString(), x + 26, y);
    }

    if (!m_def.tituloBanda.isEmpty()) {
        QRBand1 = &QuickRep1->AddBand(BandType::Title, QStringLiteral("QRBand1"));
        QRBand1->Height = 7;
        QRBand1->Label(QStringLiteral("TituloBanda"), m_def.tituloBanda, 2, 1).Font =
            QFont(QStringLiteral("Arial"), 9, QFont::Bold);
    }

    Cabecalho = &QuickRep1->AddBand(BandType::ColumnHeader,
                                    cad ? QStringLiteral("ColumnHeaderBand1") : QStringLiteral("Cabecalho"));
    Cabecalho->Height = 6;
    Datalhes =
        &QuickRep1->AddBand(BandType::Detail, cad ? QStringLiteral("QRBand2") : QStringLiteral("Datalhes"));
    bool duasLinhas = false;
    for (const ColunaRelatorio& c : m_def.colunas)
        duasLinhas = duasLinhas || c.linha > 0;
    // An explicit height wins; otherwise 9 mm holds two lines, as a column with linha 1 starts 4
    // mm down, and 5 mm holds one.
    Datalhes->Height = m_def.alturaDetalhe > 0 ? m_def.alturaDetalhe : duasLinhas ? 9 : 5;
    // Texts worked out per row (lookups, blocks) are labels filled before the band prints.
    std::vector<std::pair<TQRControl*, std::function<QString(bde::Table&)>>> textos;
    for (size_t i = 0; i < m_def.colunas.size(); ++i) {
        const ColunaRelatorio& c = m_def.colunas[i];
        const Qt::Alignment al = c.mascara.isEmpty() ? Qt::AlignLeft : Qt::AlignRight;
        if (!c.titulo.isEmpty()) {
            TQRControl& cap = Cabecalho->Label(QStringLiteral("Col%1").arg(i), c.titulo, c.esquerda,
                                               c.linha * 4, c.largura);
            cap.Font = QFont(QStringLiteral("Arial"), 7, QFont::Bold);
            cap.Alignment = al;
        }
        const QString nome = QStringLiteral("Campo%1").arg(i);
        const double topo = c.linha * 4;
        // A text function wins over an expression, and an expression over a plain field. The label
        // starts empty because its text depends on the row.
        TQRControl& campo =
            c.texto ? Datalhes->Label(nome, QString(), c.esquerda, topo, c.largura)
            : c.expressao.isEmpty()
                ? Datalhes->DBText(nome, c.campo, c.esquerda, topo, c.largura, c.mascara, al)
                : Datalhes->Expr(nome, c.expressao, c.esquerda, topo, c.largura, c.mascara, al);
        campo.Font = QFont(QStringLiteral("Arial"), 8);
        campo.Alignment = c.alinhamento ? c.alinhamento : al;
        if (c.texto) textos.emplace_back(&campo, c.texto);
    }
    if (duasLinhas) Cabecalho->Height = 10;
    for (size_t i = 0; i < m_def.bloco.size(); ++i) {
        const CampoBloco& b = m_def.bloco[i];
        Datalhes->Label(QStringLiteral("Rotulo%1").arg(i), b.rotulo, b.esquerda, b.topo).Font =
            QFont(QStringLiteral("Arial"), 7, QFont::Bold);
        const QString nome = QStringLiteral("Bloco%1").arg(i);
        const double x = b.esquerda + 22;
        TQRControl& valor = b.texto ? Datalhes->Label(nome, QString(), x, b.topo, b.largura)
                                    : Datalhes->DBText(nome, b.campo, x, b.topo, b.largura, b.mascara);
        valor.Font = QFont(QStringLiteral("Arial"), 8);
        if (b.texto) textos.emplace_back(&valor, b.texto);
    }
    if (!textos.empty()) {
        // The list is captured by value, as the local one is gone when printing starts; its
        // control pointers rely on the band keeping those labels.
        Datalhes->BeforePrint = [this, textos](TQRBand&, bool&) {
            for (const auto& [control, texto] : textos)
                control->Caption = texto(*Query);
        };
    }
    // A sub-detail follows Query through a master-detail link: the item table is indexed on
    // campoDetalhe and limited to the rows matching campoMestre of the current main row. The
    // tables are prepared here and opened in Executa.
    for (size_t s = 0; s < m_def.subDetalhes.size(); ++s) {
        const SubDetalheRelatorio& sd = m_def.subDetalhes[s];
        auto* itens = new bde::Table(this);
        itens->setObjectName(QStringLiteral("SubDetalhe%1").arg(s + 1));
        itens->SetTableName(sd.tabela);
        itens->SetIndexFieldNames(sd.campoDetalhe);
        itens->SetMasterSource(new bde::DataSource(Query, this));
        itens->SetMasterFields(sd.campoMestre);
        TQRSubDetail& banda = QuickRep1->AddSubDetail(QStringLiteral("QRSubDetail%1").arg(s + 1), itens);
        banda.PrintIfEmpty = false;
        banda.Height = 5;
        for (size_t i = 0; i < sd.colunas.size(); ++i) {
            const ColunaRelatorio& c = sd.colunas[i];
            const Qt::Alignment al = c.mascara.isEmpty() ? Qt::AlignLeft : Qt::AlignRight;
            TQRControl& campo = c.expressao.isEmpty()
                                    ? banda.DBText(QStringLiteral("Item%1_%2").arg(s + 1).arg(i), c.campo,
                                                   c.esquerda, 0, c.largura, c.mascara, al)
                                    : banda.Expr(QStringLiteral("Item%1_%2").arg(s + 1).arg(i), c.expressao,
                                                 c.esquerda, 0, c.largura, c.mascara, al);
            campo.Caption = c.titulo;
            campo.Font = QFont(QStringLiteral("Arial"), 8);
        }
        m_subDetalhes.push_back(itens);
    }
    Cabecalho->Shape(QStringLiteral("Regua"), ShapeKind::HorLine, 0, 5, largura, 0);

    // Puts a SUM under the columns marked soma, at the column's own left edge and width. An
    // expression is summed as it stands, so A*B becomes SUM(A*B). Group footers pass reinicia true
    // to start again from zero after printing; the grand total passes false and keeps adding up.
    auto somas = [&](TQRBand& band, const QString& prefixo, bool reinicia) {
        for (size_t i = 0; i < m_def.colunas.size(); ++i) {
            const ColunaRelatorio& c = m_def.colunas[i];
            if (!c.soma) continue;
            const QString arg = c.expressao.isEmpty() ? c.campo : c.expressao;
            TQRControl& s = band.Expr(prefixo + QString::number(i), QStringLiteral("SUM(%1)").arg(arg),
                                      c.esquerda, 0, c.largura, c.mascara, Qt::AlignRight);
            s.Font = QFont(QStringLiteral("Arial"), 8, QFont::Bold);
            s.ResetAfterPrint = reinicia;
        }
    };
    for (size_t g = 0; g < m_def.grupos.size(); ++g) {
        const GrupoRelatorio& def = m_def.grupos[g];
        TQRGroup& grupo = QuickRep1->AddGroup(QStringLiteral("QRGroup%1").arg(g + 1), def.campo);
        grupo.ForceNewPage = def.novaPagina;
        TQRControl& cab = grupo.Label(QStringLiteral("CabGrupo%1").arg(g + 1), QString(), def.esquerda, 0);
        cab.Font = QFont(QStringLiteral("Arial"), 8, QFont::Bold);
        // g is captured by value, since the loop variable is gone at print time, and the group is
        // looked up in m_def again. A cabecalho function replaces the usual label plus field
        // value.
        grupo.BeforePrint = [this, &cab, g](TQRBand&, bool&) {
            const GrupoRelatorio& d = m_def.grupos[g];
            cab.Caption =
                d.cabecalho ? d.cabecalho(*Query) : d.rotulo + Query->FieldByName(d.campo).DisplayText();
        };
        Grupos.push_back(&grupo);
    }
    // Footers innermost first, so that they print in that order under the detail lines.
    for (size_t g = m_def.grupos.size(); g-- > 0;) {
        // With two groups g takes 1 and then 0, giving Rodape2 before Rodape1; with none the body
        // is not entered. A group without rodape gets no FooterBand.
        if (!m_def.grupos[g].rodape) continue;
        TQRBand& rodape = QuickRep1->AddBand(BandType::GroupFooter, QStringLiteral("Rodape%1").arg(g + 1));
        rodape.Height = 7;
        rodape.Shape(QStringLiteral("Regra%1").arg(g + 1), ShapeKind::HorLine, 0, 0.5, largura, 0);
        rodape.Label(QStringLiteral("Total%1").arg(g + 1), m_def.grupos[g].rotuloTotal, 10, 1.5).Font =
            QFont(QStringLiteral("Arial"), 8, QFont::Bold);
        somas(rodape, QStringLiteral("Soma%1_").arg(g + 1), true);
        for (const auto& c : rodape.Controls())
            if (c->Kind == ControlKind::Expr) c->Top = 1.5;
        Grupos[g]->FooterBand = &rodape;
    }
    // Without a grand total SummaryBand1 stays null, so code using it must check. Layout meant for
    // reports of both kinds has to go above this line.
    if (!m_def.totalGeral) return;
    SummaryBand1 = &QuickRep1->AddBand(BandType::Summary, QStringLiteral("SummaryBand1"));
    SummaryBand1->Height = 8;
    SummaryBand1->Shape(QStringLiteral("RegraGeral"), ShapeKind::HorLine, 0, 0.5, largura, 0);
    SummaryBand1->Label(QStringLiteral("TotalGeral"), m_def.rotuloGeralGrafico, 10, 2).Font =
        QFont(QStringLiteral("Arial"), 8, QFont::Bold);
    somas(*SummaryBand1, QStringLiteral("Geral"), false);
    for (const auto& c : SummaryBand1->Controls())
        if (c->Kind == ControlKind::Expr) c->Top = 2;
}

void TRel_Base::QuickRep1BeforePrint() {
    if (!wwtbl_parametros->Active()) wwtbl_parametros->Open();
    if (!wwtbl_parametros->IsEmpty()) {
        EmpresaTitulo->Control(QStringLiteral("Empresa"))->Caption =
            wwtbl_parametros->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString();
        EmpresaTitulo->Control(QStringLiteral("Logo"))->Picture =
            QImage::fromData(wwtbl_parametros->FieldByName(QStringLiteral("LOGO")).AsBytes());
    }
    // The four pairs are emptied first, because the branches below fill just those that apply and
    // old text would otherwise remain.
    for (int i = 1; i <= 4; ++i) {
        Sel(i)->Caption.clear();
        Val(i)->Caption.clear();
    }
    // Pairs given by the definition take precedence over the screen; those past the fourth are
    // dropped, as the box has no place for them. The return also keeps a report without a screen
    // from reaching the m_tela calls below.
    if (!m_def.selecao.empty() || !m_tela) {
        for (size_t i = 0; i < m_def.selecao.size() && i < 4; ++i) {
            Sel(int(i) + 1)->Caption = m_def.selecao[i].first;
            Val(int(i) + 1)->Caption = m_def.selecao[i].second;
        }
        return;
    }
    if (m_def.periodo) {
        Sel(1)->Caption = QStringLiteral("Período");
        Val(1)->Caption = m_tela->Data1() + QStringLiteral(" a ") + m_tela->Data2();
    }
    if (!m_def.rotuloFaixa.isEmpty()) {
        // The range takes the second pair when the period holds the first; otherwise it moves up
        // to the first.
        const int i = m_def.periodo ? 2 : 1;
        Sel(i)->Caption = m_def.rotuloFaixa;
        Val(i)->Caption = m_tela->CodigoI() + QStringLiteral(" a ") + m_tela->CodigoF();
    }
    // Currency and account go whole into the label side of pairs 3 and 4, so Val3 and Val4 stay
    // empty.
    if (m_def.filtroMoeda && m_tela->CaixaMoedaVisivel() && !m_tela->TextoMoeda().isEmpty()) {
        Sel(3)->Caption = QStringLiteral("Moeda: ") + m_tela->TextoMoeda();
        Sel(4)->Caption = QStringLiteral("Conta: ") + m_tela->TextoConta();
    }
}

// The main query is opened first, then the item tables, which need its rows to link to. Cancelling
// the printer dialog returns false with the data already open; semConfigurar skips the dialog.
bool TRel_Base::Executa() {
    AbreConsultaRelatorio(*Query, m_def, m_tela);
    for (bde::Table* itens : m_subDetalhes)
        itens->Open();
    QPrinter printer(QPrinter::HighResolution);
    if (!m_def.semConfigurar && !QuickRep1->PrinterSetup(printer)) return false; // Configurar cancelled
    QuickRep1->Preview(parentWidget());
    return true;
}

} // namespace reports
