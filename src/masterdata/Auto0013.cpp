/*
 * Builds and runs the customer maintenance screen. A table of field descriptions goes to the
 * TCadastro base, which creates the controls; the constructor then moves them onto four sub-pages
 * and adds top pages for receivables, purchases and a search by name. The detail tables follow the
 * current customer through wwsrc, so scrolling the customer also changes titles, sales and items.
 * FormShow has to open the shared look-up tables and the details before those pages are used, and
 * FormClose releases the look-ups. Recording checks the codes again, lets the base post the record
 * and then writes the log.
 */
#include "Auto0013.h"

#include "PesquisaNome.h"
#include "Pessoas.h"
#include "core/Auto0000.h"
#include "core/Registry.h"
#include "core/TelaVerificaSenha.h"
#include "core/Validac.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Calendar.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace masterdata {

namespace {

// The entry check of VAL_ALUGUEL compares the stored ALUGUEL text with the literal "Sim", so the
// first caption here and that literal have to stay the same.
const QStringList kSim = {QStringLiteral("Sim"), QStringLiteral("Não")};

// The fields of each maintenance sub-page, in tab order.
const std::vector<std::vector<CampoCadastro>>& subPaginasClientes() {
    // Built on the first call and then shared. The list is used twice, flattened for the base
    // class and page by page in the constructor, so a field added here reaches both. Several
    // columns hold something other than their name says: the loyalty card is in COBR_ENDER, the
    // price level in AVALISTA, the active flag in TIT_ELEITOR and the returned cheque answer in
    // ADMISSAO. Search by column name before changing one.
    static const std::vector<std::vector<CampoCadastro>> p = {
        {{QStringLiteral("Código"), QStringLiteral("CODIGO"), TipoCampo::Texto, 6},
         {QStringLiteral("Nome"), QStringLiteral("NOME"), TipoCampo::Texto, 50},
         {QStringLiteral("Endereço"), QStringLiteral("ENDERECO"), TipoCampo::Texto, 40},
         {QStringLiteral("Bairro"), QStringLiteral("BAIRRO"), TipoCampo::Texto, 20},
         {QStringLiteral("Cidade"), QStringLiteral("CIDADE"), TipoCampo::Texto, 35},
         {QStringLiteral("UF"), QStringLiteral("UF"), TipoCampo::Texto, 2, {}, 1, true},
         {QStringLiteral("CEP"), QStringLiteral("CEP"), TipoCampo::Texto, 9, {}, 1, true},
         {QStringLiteral("Fone"), QStringLiteral("FONE"), TipoCampo::Texto, 20},
         {QStringLiteral("Fax"), QStringLiteral("FAX"), TipoCampo::Texto, 20, {}, 1, true},
         {QStringLiteral("Celular"), QStringLiteral("CELULAR"), TipoCampo::Texto, 20, {}, 1, true},
         {QStringLiteral("Contato"), QStringLiteral("CONTATO"), TipoCampo::Texto, 30},
         {QStringLiteral("E-Mail"), QStringLiteral("EMAIL"), TipoCampo::Texto, 40, {}, 1, true},
         {QStringLiteral("CGC"), QStringLiteral("CGC"), TipoCampo::Texto, 18},
         {QStringLiteral("Inscr.Est"), QStringLiteral("INSCRICAO"), TipoCampo::Texto, 15, {}, 1, true},
         {QStringLiteral("Cartão Fidel."), QStringLiteral("COBR_ENDER"), TipoCampo::Texto, 20},
         {QStringLiteral("Preço"), QStringLiteral("AVALISTA"), TipoCampo::Texto, 2, {}, 1, true},
         {QStringLiteral("Dias"), QStringLiteral("CARENCIA"), TipoCampo::Texto, 5, {}, 1, true},
         {QStringLiteral("Praça"), QStringLiteral("PRACA"), TipoCampo::Texto, 6},
         {QStringLiteral("Vendedor"), QStringLiteral("VENDEDOR"), TipoCampo::Texto, 6},
         {QStringLiteral("Tipo Ativ."), QStringLiteral("TIPO_ATIV"), TipoCampo::Texto, 6},
         {QStringLiteral("Situação"),
          QStringLiteral("TIT_ELEITOR"),
          TipoCampo::Radio,
          0,
          {QStringLiteral("Ativo"), QStringLiteral("Inativo")},
          2}},
        {{QStringLiteral("Data da Ficha"), QStringLiteral("DATA_FICHA"), TipoCampo::Texto, 10},
         {QStringLiteral("C.I."), QStringLiteral("CI"), TipoCampo::Texto, 10},
         {QStringLiteral("CPF"), QStringLiteral("CPF"), TipoCampo::Texto, 14, {}, 1, true},
         {QStringLiteral("Nascimento"), QStringLiteral("DATA_NASC"), TipoCampo::Texto, 10},
         {QStringLiteral("2ª Data Nasc."), QStringLiteral("DT_NASC2"), TipoCampo::Texto, 10, {}, 1, true},
         {QStringLiteral("Filiação"), QStringLiteral("FILIACAO"), TipoCampo::Texto, 50},
         {QStringLiteral("Naturalidade"), QStringLiteral("NATURAL"), TipoCampo::Texto, 20},
         {QStringLiteral("Sexo"),
          QStringLiteral("SEXO"),
          TipoCampo::Radio,
          0,
          {QStringLiteral("Masculino"), QStringLiteral("Feminino")},
          2},
         {QStringLiteral("Estado Civil"),
          QStringLiteral("EST_CIVIL"),
          TipoCampo::Radio,
          0,
          {QStringLiteral("Casado"), QStringLiteral("Solteiro"), QStringLiteral("Viúvo"),
           QStringLiteral("Desquitado"), QStringLiteral("Outros")},
          5},
         {QStringLiteral("Nro.Dependentes"), QStringLiteral("NUM_DEPEND"), TipoCampo::Texto, 4}},
        {{QStringLiteral("Conjuge"), QStringLiteral("CONJUGE"), TipoCampo::Texto, 40},
         {QStringLiteral("Nasc.Cônjuge"), QStringLiteral("NASC_CONJ"), TipoCampo::Texto, 10, {}, 1, true},
         {QStringLiteral("Aluguel"), QStringLiteral("ALUGUEL"), TipoCampo::Radio, 0, kSim, 2},
         {QStringLiteral("Valor"), QStringLiteral("VAL_ALUGUEL"), TipoCampo::Texto, 10},
         {QStringLiteral("Tempo Residência"),
          QStringLiteral("TEMP_RESID"),
          TipoCampo::Texto,
          20,
          {},
          1,
          true},
         {QStringLiteral("Empresa"), QStringLiteral("EMPRESA"), TipoCampo::Texto, 50},
         {QStringLiteral("Cidade"), QStringLiteral("CIDA_EMPR"), TipoCampo::Texto, 35},
         {QStringLiteral("UF"), QStringLiteral("UF_EMPR"), TipoCampo::Texto, 2, {}, 1, true},
         {QStringLiteral("CEP"), QStringLiteral("CEP_EMPR"), TipoCampo::Texto, 9, {}, 1, true},
         {QStringLiteral("Fone Empresa"), QStringLiteral("FONE_EMPR"), TipoCampo::Texto, 20},
         {QStringLiteral("Função"), QStringLiteral("FUNCAO"), TipoCampo::Texto, 20},
         {QStringLiteral("Empr. Anterior"), QStringLiteral("EMPR_ANT"), TipoCampo::Texto, 40},
         {QStringLiteral("Tempo Serviço"), QStringLiteral("TEMP_SERV"), TipoCampo::Texto, 15}},
        {{QStringLiteral("Ref. Comercial"), QStringLiteral("REF_COML"), TipoCampo::Texto, 50},
         {QStringLiteral("Ref. Bancária"), QStringLiteral("REF_BANC"), TipoCampo::Texto, 50},
         {QStringLiteral("Observ. SPC"), QStringLiteral("OBS_SPC"), TipoCampo::Texto, 40},
         {QStringLiteral("Outras Observ."), QStringLiteral("OBS_GERAL"), TipoCampo::Memo},
         {QStringLiteral("Conceito"), QStringLiteral("COMPLEMENTO"), TipoCampo::Texto, 30},
         {QStringLiteral("Registrado no SPC"), QStringLiteral("CONS_SPC"), TipoCampo::Radio, 0, kSim, 2},
         {QStringLiteral("Cheque Devolvido"), QStringLiteral("ADMISSAO"), TipoCampo::Radio, 0, kSim, 2}}};
    return p;
}

// Called in the constructor's initializer list, before the base exists, so it has to stay a free
// function that touches no member of the screen.
DescricaoCadastro descricaoAuto0013() {
    DescricaoCadastro d;
    d.classe = QStringLiteral("TCad_Clientes");
    d.titulo = QStringLiteral("Cadastro de Clientes");
    d.tabela = QStringLiteral("wwtbl_clientes");
    d.sequencia = QStringLiteral("CLI");
    // The list's columns with their widths in characters.
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {{"CODIGO", "Código", 6},
                   {"NOME", "Nome", 40},
                   {"ENDERECO", "Endereço", 40},
                   {"BAIRRO", "Bairro", 20},
                   {"CIDADE", "Cidade", 35},
                   {"UF", "UF", 2},
                   {"CEP", "CEP", 9},
                   {"CX_POSTAL", "Cx.Postal", 5},
                   {"FONE", "Fone", 30},
                   {"FAX", "Fax", 30},
                   {"CGC", "CGC", 18},
                   {"INSCRICAO", "Inscr.Estadual", 15},
                   {"PRACA", "Praça", 6},
                   {"DATA_FICHA", "Dt.Ficha", 10},
                   {"CI", "CI", 10},
                   {"CPF", "CPF", 14},
                   {"TIT_ELEITOR", "Tit.Eleitor", 12},
                   {"DATA_NASC", "Dt.Nasc.", 10},
                   {"SEXO", "Sexo", 9},
                   {"EST_CIVIL", "Est.Cívil", 10},
                   {"NATURAL", "Naturalidade", 20},
                   {"FILIACAO", "Filiação", 40},
                   {"NUM_DEPEND", "Nº Depend.", 10},
                   {"CONJUGE", "Cônjuge", 40},
                   {"NASC_CONJ", "Dt.Nasc.", 10},
                   {"ALUGUEL", "Aluguel ?", 3},
                   {"VAL_ALUGUEL", "Valor", 10},
                   {"TEMP_RESID", "Tempo Resid.", 20},
                   {"EMPRESA", "Empresa", 40},
                   {"FONE_EMPR", "Fone", 30},
                   {"ADMISSAO", "Admissão", 10},
                   {"CEP_EMPR", "CEP", 9},
                   {"CIDA_EMPR", "Cidade", 35},
                   {"UF_EMPR", "UF", 2},
                   {"FUNCAO", "Função", 20},
                   {"EMPR_ANT", "Empr.Ant.", 40},
                   {"TEMP_SERV", "Temp.Serv.", 15},
                   {"REF_COML", "Ref,Comercial", 50},
                   {"REF_BANC", "Ref.Bancária", 50},
                   {"CONS_SPC", "Dt.SPC", 10},
                   {"OBS_SPC", "Observação", 20},
                   {"CONTATO", "Contato", 40}};
    // Field names are plain ASCII and pass through QLatin1String. The titles carry accents in
    // UTF-8, where "ç" takes two bytes; read as Latin-1 it would show as two wrong characters.
    for (const auto& c : colunas)
        d.colunas.emplace_back(QLatin1String(c.campo), QString::fromUtf8(c.titulo), c.largura);
    // The sub-page borders are lost here: the base receives one flat list and lays out one page,
    // which the constructor takes apart again using the nested list.
    for (const auto& pagina : subPaginasClientes())
        d.campos.insert(d.campos.end(), pagina.begin(), pagina.end());
    d.perguntaExclusao = QStringLiteral("Confirma exclusão de Cliente ?");
    d.ajuda = 18;
    d.dicaIncluir = QStringLiteral("Inclui Novo Cliente");
    d.dicaExclui = QStringLiteral("Exclui Cliente");
    d.dicaConsulta = QStringLiteral("Digite algo para executar a Consulta");
    d.saidas = {{"NASC_CONJ", "VAL_ALUGUEL"}};
    d.cancelaParaIncluir = true;
    d.escreveCodigo = true;
    d.incluirMudaBotoes = false;
    d.setas = true;
    return d;
}

// The zero before the decimal point makes an empty list read as zero with two decimals and not as
// a blank label; the group separator appears from one thousand up.
QString totalClientes(double v) {
    return rtl::FormatFloat(QStringLiteral("#,##0.00"), v);
}

} // namespace

// The order of the steps matters. The base has to create the controls before they can be moved,
// and the sub-pages have to exist before the handlers that use the name labels and calendar
// buttons are attached. The three NovaPagina calls further down fix the page numbers that
// AbaSuperiorClick tests.
TCad_Clientes::TCad_Clientes(QWidget* owner) : TCadastro(owner, descricaoAuto0013()) {
    Bbtn_sair->setToolTip(QStringLiteral("Retorna ao Menu Principal"));
    // The record stores one letter while the screen shows a word: "A" for "Ativo" and "I" for
    // "Inativo". The values pair with the captions by position, so both lists have to keep the
    // same order.
    if (auto* r = qobject_cast<vcl::TDBRadioGroup*>(Controle(QStringLiteral("TIT_ELEITOR"))))
        r->SetValues({QStringLiteral("A"), QStringLiteral("I")});

    // The pattern laid every field out on one page: they go to the four sub-pages instead.
    QHash<QWidget*, QLabel*> rotulos;
    // The buddy link is what ties a caption to its field, so it serves as the key for finding the
    // caption again when the field moves to its sub-page.
    for (QLabel* l : Panel_dados->findChildren<QLabel*>())
        if (l->buddy()) rotulos.insert(l->buddy(), l);
    // Empties the base's layout but keeps m_dados itself, which later receives the tab bar and the
    // page stack. Deleting a layout item does not delete its widget: the controls belong to their
    // parent widget and survive until they are placed again.
    while (QLayoutItem* item = m_dados->takeAt(0)) {
        // Rows with several controls are nested layouts. Their items are taken out first, one
        // level deep, so nothing in the nested layout still refers to a control when the layout is
        // deleted below.
        if (QLayout* l = item->layout())
            while (QLayoutItem* dentro = l->takeAt(0))
                delete dentro;
        delete item;
    }
    AbaInferior = new QTabBar(Panel_dados);
    AbaInferior->setObjectName(QStringLiteral("AbaInferior"));
    Paginas = new QStackedWidget(Panel_dados);
    Paginas->setObjectName(QStringLiteral("Paginas"));
    const QString abas[] = {QStringLiteral("&1 Jurídica"), QStringLiteral("&2 Física - I"),
                            QStringLiteral("&3 Física - II"), QStringLiteral("&4 Referências")};
    // Walks the captions in step with the sub-pages. There are four of each, so a fifth sub-page
    // needs a fifth caption or this index runs past the array.
    int n = 0;
    for (const auto& pagina : subPaginasClientes()) {
        AbaInferior->addTab(abas[n++]);
        auto* sub = new QWidget(Paginas);
        auto* grade = new QGridLayout(sub);
        int linha = -1;
        QHBoxLayout* fila = nullptr;
        for (const CampoCadastro& c : pagina) {
            QWidget* w = Controle(c.campo);
            // A field without a control uses up no row. If such a field was to open a row, a
            // following field marked for the same line joins the row before it.
            if (!w) continue;
            // Qt hides a widget when its parent changes, which is why the field and its caption
            // are shown explicitly at the end of this pass.
            w->setParent(sub);
            QLabel* l = rotulos.value(w);
            if (l) l->setParent(sub);
            // The first control of a sub-page opens a row even when it is marked for the same
            // line, because no row exists yet. On the first sub-page "Cidade" is the fifth row,
            // index 4; "UF" and "CEP" carry the mark and stay in index 4, and "Fone" opens index
            // 5.
            if (!c.mesmaLinha || !fila) {
                ++linha;
                fila = new QHBoxLayout;
                if (l) grade->addWidget(l, linha, 0, Qt::AlignRight | Qt::AlignVCenter);
                grade->addLayout(fila, linha, 1);
            } else if (l) {
                fila->addSpacing(8);
                fila->addWidget(l);
            }
            // For these two fields the base's edit box is hidden rather than deleted, so pointers
            // to it stay valid, and a combo box bound to the same field of wwsrc takes its place.
            // From here on `w` means the combo box, so the steps below treat it like any other
            // control.
            if (c.campo == QLatin1String("AVALISTA") || c.campo == QLatin1String("COMPLEMENTO")) {
                // Chosen from a list: the price level, or the customer's concept.
                auto* lista = new vcl::TDBComboBox(sub);
                lista->setObjectName(QStringLiteral("DBComboBox_") + c.campo);
                lista->SetDataSource(wwsrc);
                lista->SetDataField(c.campo);
                // The price levels are fixed here. The concepts come from a table that may not be
                // open yet, so the pointer is kept and FormShow fills the list.
                if (c.campo == QLatin1String("AVALISTA"))
                    lista->SetItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
                else
                    Conceitos = lista;
                if (l) l->setBuddy(lista);
                // A new widget joins the end of the tab chain. Placing the list right after the
                // hidden edit box gives it that box's turn when the user presses Tab.
                setTabOrder(w, lista);
                w->hide();
                w = lista;
            }
            // A memo gets the stretch and fills the width of its row. The other controls keep
            // their own width and are pushed to the left by the stretch added after them.
            fila->addWidget(w, c.tipo == TipoCampo::Memo ? 1 : 0);
            if (c.campo == QLatin1String("DATA_FICHA") || c.campo == QLatin1String("DATA_NASC") ||
                c.campo == QLatin1String("DT_NASC2") || c.campo == QLatin1String("NASC_CONJ")) {
                auto* botao = new QToolButton(sub);
                botao->setObjectName(QStringLiteral("Calendario_") + c.campo);
                botao->setText(QStringLiteral("..."));
                // Without a focus policy the button is skipped by Tab, and clicking it does not
                // take the focus from the field, so the click by itself sets off no exit check.
                botao->setFocusPolicy(Qt::NoFocus);
                fila->addWidget(botao);
                // Kept by field name so that the calendar loop further down can find the button
                // once the sub-pages are built.
                m_calendarios.insert(c.campo, botao);
            }
            if (c.campo == QLatin1String("PRACA") || c.campo == QLatin1String("VENDEDOR") ||
                c.campo == QLatin1String("TIPO_ATIV")) {
                auto* nome = new QLabel(sub);
                nome->setObjectName(QStringLiteral("Nome_") + c.campo);
                nome->setMinimumWidth(fontMetrics().averageCharWidth() * 36);
                // The conditional expression below yields the member itself and not a copy, so the
                // assignment stores the new label in NomePraca, NomeVendedor or NomeAtividade. A
                // further field in the outer test would need its own branch, or it would overwrite
                // NomeAtividade.
                fila->addWidget(nome);
                (c.campo == QLatin1String("PRACA")      ? NomePraca
                 : c.campo == QLatin1String("VENDEDOR") ? NomeVendedor
                                                        : NomeAtividade) = nome;
            }
            if (c.tipo != TipoCampo::Memo) fila->addStretch();
            w->show();
            if (l) l->show();
        }
        grade->setColumnStretch(1, 1);
        // The row after the last one used takes the spare height, which keeps the fields together
        // at the top of the sub-page.
        grade->setRowStretch(linha + 1, 1);
        Paginas->addWidget(sub);
        // One entry per sub-page, in page order, because AbaInferiorClick uses the page number as
        // index. The first sub-page starts at the name instead of the code, and an entry may be
        // null if the base made no control for the field.
        m_primeiros.push_back(Controle(
            pagina.front().campo == QLatin1String("CODIGO") ? QStringLiteral("NOME") : pagina.front().campo));
    }
    m_dados->addWidget(AbaInferior, 0, 0);
    m_dados->addWidget(Paginas, 1, 0);
    m_dados->setRowStretch(1, 1);
    // The signal for a mouse click is used, not the one for a changed index, so the
    // setCurrentIndex calls in this class do not come back here. The call is queued so that it
    // runs after the tab bar has finished with the click; otherwise the click could undo the
    // return to the first tab made when the place is missing.
    connect(AbaInferior, &QTabBar::tabBarClicked, this, [this](int i) {
        QMetaObject::invokeMethod(
            this, [this, i] { AbaInferiorClick(i); }, Qt::QueuedConnection);
    });

    // Checks on leaving fields.
    ConfereDocumentos(*this, true);
    OnExit(Controle(QStringLiteral("UF_EMPR")), [this] { ConfereUF(QStringLiteral("UF_EMPR")); });
    OnExit(Controle(QStringLiteral("DATA_FICHA")), [this] {
        vcl::TDBEdit* e = Edit(QStringLiteral("DATA_FICHA"));
        // A blank date passes. A filled one that is not a date brings a message and the focus back
        // to the field.
        if (e->IsBlank() || core::ValidaData(e->Text())) return;
        Aviso(QStringLiteral("Data Inválida !!"));
        e->setFocus();
    });
    // The constructor also works without the shared tables: each pointer is then null, and
    // confereCadastro treats a null table as nothing to check and returns true.
    bde::Table* praca = core::T_Inicial ? core::T_Inicial->wwtbl_praca : nullptr;
    bde::Table* vendedor = core::T_Inicial ? core::T_Inicial->wwTbl_vendedor : nullptr;
    bde::Table* atividade = core::T_Inicial ? core::T_Inicial->wwtbl_tipoativ : nullptr;
    // The place is passed as mandatory on leaving its field, while the seller and the activity
    // type below are passed as optional. This fits AbaInferiorClick, which sends the user back
    // while PRACA is blank.
    OnExit(Controle(QStringLiteral("PRACA")), [this, praca] {
        confereCadastro(QStringLiteral("PRACA"), praca, QStringLiteral("PRAÇA"), false, NomePraca,
                        QStringLiteral("NOME"));
    });
    OnExit(Controle(QStringLiteral("VENDEDOR")), [this, vendedor] {
        confereCadastro(QStringLiteral("VENDEDOR"), vendedor, QStringLiteral("VENDEDOR"), true, NomeVendedor,
                        QStringLiteral("NOME"));
    });
    OnExit(Controle(QStringLiteral("TIPO_ATIV")), [this, atividade] {
        if (confereCadastro(QStringLiteral("TIPO_ATIV"), atividade, QStringLiteral("TIPO DE ATIVIDADE"), true,
                            NomeAtividade, QStringLiteral("DESCRICAO")))
            AbaInferiorClick(1);
    });
    // Calendar buttons: the chosen date goes into the field; the one after the second birth date fills
    // "Nascimento" and moves on to that second date.
    const std::pair<const char*, const char*> calendarios[] = {{"DATA_FICHA", "DATA_FICHA"},
                                                               {"DATA_NASC", "DATA_NASC"},
                                                               {"DT_NASC2", "DATA_NASC"},
                                                               {"NASC_CONJ", "NASC_CONJ"}};
    for (auto [botao, campo] : calendarios) {
        // Copied into ordinary variables that the callback can capture by value. It runs long
        // after this loop has ended, so it must hold nothing that belongs to the loop. For the
        // "DT_NASC2" button, `destino` is "DATA_NASC" and `segundo` is true.
        const QString destino = QLatin1String(campo);
        const bool segundo = QLatin1String(botao) == QLatin1String("DT_NASC2");
        vcl::AttachCalendar(m_calendarios.value(QLatin1String(botao)), Edit(destino),
                            [this, destino, segundo] {
                                bde::Table* t = Tabela();
                                // With no open table or no record there is nothing to write to,
                                // and the date stays in the edit box.
                                if (t && t->Active() && !t->IsEmpty()) {
                                    // A record has to be in Edit or Insert before a field can be
                                    // written. An inclusion or change already under way is left as
                                    // it is.
                                    if (t->State() == bde::DataSetState::Browse) t->Edit();
                                    t->FieldByName(destino).SetAsString(Edit(destino)->Text());
                                }
                                if (segundo) Controle(QStringLiteral("DT_NASC2"))->setFocus();
                            });
    }

    // The rent value is typed only for a customer who pays rent.
    OnEnter(Controle(QStringLiteral("VAL_ALUGUEL")), [this] {
        // Any stored answer other than "Sim", a blank one included, sends the focus on to EMPRESA.
        // With no record to ask, the focus stays where it is.
        bde::Table* t = Tabela();
        if (t && t->Active() && !t->IsEmpty() &&
            t->FieldByName(QStringLiteral("ALUGUEL")).AsString() != QLatin1String("Sim"))
            Controle(QStringLiteral("EMPRESA"))->setFocus();
    });

    // The navigator on the first sub-page shows each customer's place, seller and activity names.
    connect(wwsrc, &bde::DataSource::dataSetScrolled, this, [this] {
        // Elsewhere the labels are out of sight, so the three look-ups per scrolled record are
        // spared. What is missed meanwhile is made up by principal(), which refreshes the names
        // when the first sub-page comes back.
        if (AbaSuperior->ActivePageIndex() == 1 && Paginas->currentIndex() == 0) atualizaNomes();
    });

    // F2 in the place, seller and activity fields opens the look-up list.
    const struct {
        const char* campo;
        const char* titulo;
        const char* descricao;
        bde::Table* tabela;
    } listas[] = {{"PRACA", "Praça de Clientes", "NOME", praca},
                  {"VENDEDOR", "Vendedores", "NOME", vendedor},
                  {"TIPO_ATIV", "Tipos de Atividades", "DESCRICAO", atividade}};
    // Each field gets its own dialog, owned by the screen, so the handlers below can keep the
    // pointer for as long as the screen lives.
    for (const auto& l : listas) {
        auto* dialogo = new vcl::TwwLookupDialog(this);
        dialogo->SetCaption(QString::fromUtf8(l.titulo));
        dialogo->SetLookupTable(l.tabela);
        dialogo->SetLookupField(QStringLiteral("CODIGO"));
        // A column is described as field, width and heading, separated by tabs. For the activity
        // types the second column becomes "DESCRICAO", 40 characters wide, under its own field
        // name.
        dialogo->SetSelected(
            {QStringLiteral("CODIGO\t6\tCODIGO"),
             QLatin1String(l.descricao) + QStringLiteral("\t40\t") + QLatin1String(l.descricao)});
        // The handler needs its own copy of the name: `listas` is local to the constructor and is
        // gone when a key is pressed.
        const QString campo = QLatin1String(l.campo);
        OnKeyDown(Controle(campo), [this, dialogo, campo](int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F2) return;
            // Zeroing the key marks it as handled, so that it is not processed further.
            key = 0;
            bde::Table* t = Tabela();
            bde::Table* lista = dialogo->LookupTable();
            if (!t || !lista || t->IsEmpty()) return;
            if (!lista->Active()) lista->Open();
            // Edit comes after this test, so leaving the dialog without a choice does not put the
            // customer record into Edit.
            if (!dialogo->Execute(Controle(campo))) return;
            if (t->State() == bde::DataSetState::Browse) t->Edit();
            // The code is taken from the record on which the dialog left the look-up table, and it
            // is written to the customer record, not just to the edit box.
            t->FieldByName(campo).SetAsString(lista->FieldByName(QStringLiteral("CODIGO")).AsString());
            // With the focus back in the field, its exit check still runs when the user moves on,
            // and that check is what fills in the name beside the code.
            Controle(campo)->setFocus();
        });
    }
    // NUM_DEPEND is the last field of the second sub-page and TEMP_SERV the last of the third, so
    // leaving them turns the page. The page numbers start at zero: 2 is the third sub-page and 3
    // the fourth.
    OnExit(Controle(QStringLiteral("NUM_DEPEND")), [this] { AbaInferiorClick(2); });
    OnExit(Controle(QStringLiteral("TEMP_SERV")), [this] { AbaInferiorClick(3); });
    // Defaults from the firm's own town and state.
    OnEnter(Controle(QStringLiteral("CIDADE")),
            [this] { padraoDaFirma(QStringLiteral("CIDADE"), QStringLiteral("CIDADE")); });
    OnEnter(Controle(QStringLiteral("UF")),
            [this] { padraoDaFirma(QStringLiteral("UF"), QStringLiteral("UF")); });
    OnEnter(Controle(QStringLiteral("CIDA_EMPR")),
            [this] { padraoDaFirma(QStringLiteral("CIDA_EMPR"), QStringLiteral("CIDADE")); });
    OnEnter(Controle(QStringLiteral("UF_EMPR")),
            [this] { padraoDaFirma(QStringLiteral("UF_EMPR"), QStringLiteral("UF")); });
    OnEnter(Edit_codigo, [this] { Edit_codigo->SetText(QString()); });
    OnKeyDown(Controle(QStringLiteral("COBR_ENDER")), [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F1) return;
        key = 0;
        Aviso(QStringLiteral("Cartão Fidelidade Inválido!"));
    });
    // Works together with the entry check of VAL_ALUGUEL: either answer moves the focus to the
    // value, and that check passes it on to EMPRESA unless the answer is "Sim".
    if (auto* r = qobject_cast<vcl::TDBRadioGroup*>(Controle(QStringLiteral("ALUGUEL"))))
        connect(r, &vcl::TDBRadioGroup::clicked, this,
                [this] { Controle(QStringLiteral("VAL_ALUGUEL"))->setFocus(); });

    // "&Financeiro"
    {
        // Becomes page 2 in AbaSuperiorClick, followed by "Comp&ras" as 3 and "Consulta" as 4.
        // Creating the pages in another order would give each one the entry steps of its
        // neighbour.
        QWidget* p = NovaPagina(QStringLiteral("&Financeiro"));
        // Makes a table of the current customer's titles. COD_CLIENTE leads the index and is
        // matched with CODIGO of wwsrc; VENCTO comes second and puts the titles in order of due
        // date.
        auto detalhe = [this](const char* nome) {
            auto* t = new bde::Table(this);
            t->setObjectName(QLatin1String(nome));
            t->SetTableName(QStringLiteral("CTARECEB.DB"));
            t->SetIndexFieldNames(QStringLiteral("COD_CLIENTE;VENCTO"));
            t->SetMasterSource(wwsrc);
            t->SetMasterFields(QStringLiteral("CODIGO"));
            return t;
        };
        // Two tables on the same file, so that each grid has its own position and filter.
        // AbaSuperiorClick limits the second to open titles while the first goes on showing the
        // full history.
        wwtbl_ctasrec1 = detalhe("wwtbl_ctasrec1");
        wwtbl_ctasrec2 = detalhe("wwtbl_ctasrec2");
        const QString f3 = QStringLiteral("##,###,##0.000");
        GradeGeral = new vcl::TwwDBGrid(p);
        GradeGeral->setObjectName(QStringLiteral("GradeGeral"));
        GradeGeral->SetReadOnly(true);
        GradeGeral->SetColumns({{QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 12},
                                {QStringLiteral("VENCTO"), QStringLiteral("Vencimento"), 12},
                                {QStringLiteral("VALOR"), QStringLiteral("Valor"), 12, f3},
                                {QStringLiteral("DT_PAGTO"), QStringLiteral("Pagamento"), 12}});
        GradeGeral->SetDataSource(new bde::DataSource(wwtbl_ctasrec1, this));
        GradeAberto = new vcl::TwwDBGrid(p);
        GradeAberto->setObjectName(QStringLiteral("GradeAberto"));
        GradeAberto->SetReadOnly(true);
        GradeAberto->SetColumns({{QStringLiteral("DAT_NOTA"), QStringLiteral("Data"), 12},
                                 {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 12},
                                 {QStringLiteral("VENCTO"), QStringLiteral("Vencimento"), 12},
                                 {QStringLiteral("VALOR"), QStringLiteral("Valor"), 12, f3}});
        GradeAberto->SetDataSource(new bde::DataSource(wwtbl_ctasrec2, this));
        LabelCliente = new QLabel(p);
        LabelCliente->setObjectName(QStringLiteral("LabelCliente"));
        auto total = [p](const char* nome) {
            auto* l = new QLabel(p);
            l->setObjectName(QLatin1String(nome));
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->setMinimumWidth(l->fontMetrics().averageCharWidth() * 14);
            l->setFrameShape(QFrame::Panel);
            return l;
        };
        TotalMovimentado = total("TotalMovimentado");
        TotalAberto = total("TotalAberto");
        TotalAtraso = total("TotalAtraso");
        TotalAtraso->setStyleSheet(QStringLiteral("color: red"));
        auto* g = new QGridLayout(p);
        auto* topo = new QHBoxLayout;
        topo->addWidget(new QLabel(QStringLiteral("Cliente:"), p));
        topo->addWidget(LabelCliente, 1);
        g->addLayout(topo, 0, 0, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Movimento Geral"), p), 1, 0);
        g->addWidget(new QLabel(QStringLiteral("Movimentos em Aberto"), p), 1, 1);
        g->addWidget(GradeGeral, 2, 0);
        g->addWidget(GradeAberto, 2, 1);
        auto linhaTotal = [p](const QString& rotulo, QLabel* valor) {
            auto* h = new QHBoxLayout;
            h->addStretch();
            h->addWidget(new QLabel(rotulo, p));
            h->addWidget(valor);
            return h;
        };
        g->addLayout(linhaTotal(QStringLiteral("Total Movimentado"), TotalMovimentado), 3, 0);
        g->addLayout(linhaTotal(QStringLiteral("Total em Aberto"), TotalAberto), 3, 1);
        g->addLayout(linhaTotal(QStringLiteral("Total em Atraso"), TotalAtraso), 4, 1);
        g->setRowStretch(2, 1);
    }

    // "Comp&ras"
    {
        QWidget* p = NovaPagina(QStringLiteral("Comp&ras"));
        // The tables form a chain: the customer selects the sales, and the selected sale selects
        // its items through CONTROLE. Moving in the sales grid is therefore enough to change the
        // items grid.
        Vendas = new bde::Table(this);
        Vendas->setObjectName(QStringLiteral("Vendas"));
        Vendas->SetTableName(QStringLiteral("VENDDEVO.DB"));
        // Within one customer the sales are ordered by note number and then by series, so the
        // Last() calls of this class land on the highest note number.
        Vendas->SetIndexFieldNames(QStringLiteral("COD_CLIENTE;NRO_NOTA;SER_NOTA"));
        Vendas->SetMasterSource(wwsrc);
        Vendas->SetMasterFields(QStringLiteral("CODIGO"));
        auto* srcVendas = new bde::DataSource(Vendas, this);
        Itens = new bde::Table(this);
        Itens->setObjectName(QStringLiteral("Itens"));
        Itens->SetTableName(QStringLiteral("VENDITEM.DB"));
        Itens->SetIndexFieldNames(QStringLiteral("CONTROLE"));
        Itens->SetMasterSource(srcVendas);
        Itens->SetMasterFields(QStringLiteral("CONTROLE"));
        // The files hold just the codes of seller and product. These look-up fields supply the
        // names for the grid columns NOMEVEND and NOMEPROD, and they are added before FormShow
        // opens the tables.
        if (core::T_Inicial) {
            Vendas->AddLookupField(QStringLiteral("NOMEVEND"), bde::FieldType::Alpha, 30,
                                   core::T_Inicial->wwTbl_vendedor, QStringLiteral("VENDEDOR"),
                                   QStringLiteral("CODIGO"), QStringLiteral("NOME"));
            Itens->AddLookupField(QStringLiteral("NOMEPROD"), bde::FieldType::Alpha, 60,
                                  core::T_Inicial->wwtbl_produto, QStringLiteral("COD_PRODUTO"),
                                  QStringLiteral("CODIGO"), QStringLiteral("NOME"));
        }
        const QString f2 = QStringLiteral("###,###,##0.00");
        GradeVendas = new vcl::TwwDBGrid(p);
        GradeVendas->setObjectName(QStringLiteral("GradeVendas"));
        GradeVendas->SetReadOnly(true);
        GradeVendas->SetColumns({{QStringLiteral("PEDD_IMP"), QStringLiteral("Pedido"), 8},
                                 {QStringLiteral("DT_EMISS"), QStringLiteral("Data"), 10},
                                 {QStringLiteral("VENDEDOR"), QStringLiteral("Vendedor"), 6},
                                 {QStringLiteral("NOMEVEND"), QStringLiteral("Nome Vendedor"), 25},
                                 {QStringLiteral("TOT_NOTA"), QStringLiteral("Total R$"), 12, f2}});
        GradeVendas->SetDataSource(srcVendas);
        GradeItens = new vcl::TwwDBGrid(p);
        GradeItens->setObjectName(QStringLiteral("GradeItens"));
        GradeItens->SetReadOnly(true);
        GradeItens->SetColumns(
            {{QStringLiteral("COD_PRODUTO"), QStringLiteral("Produto"), 14},
             {QStringLiteral("NOMEPROD"), QStringLiteral("Nome do Produto"), 30},
             {QStringLiteral("QUANTIDADE"), QStringLiteral("Quant."), 10, QStringLiteral("###,##0.000")},
             {QStringLiteral("VL_UNITARIO"), QStringLiteral("Preço"), 10, f2},
             {QStringLiteral("VL_TOTAL"), QStringLiteral("Total R$"), 12, f2}});
        GradeItens->SetDataSource(new bde::DataSource(Itens, this));
        auto* codigo = new vcl::TDBEdit(p);
        codigo->setObjectName(QStringLiteral("DBEdit_compras_codigo"));
        codigo->SetDataSource(wwsrc);
        codigo->SetDataField(QStringLiteral("CODIGO"));
        codigo->setReadOnly(true);
        auto* nome = new vcl::TDBEdit(p);
        nome->setObjectName(QStringLiteral("DBEdit_compras_nome"));
        nome->SetDataSource(wwsrc);
        nome->SetDataField(QStringLiteral("NOME"));
        nome->setReadOnly(true);
        auto data = [p](const char* n) {
            auto* e = new vcl::TMaskEdit(p);
            e->setObjectName(QLatin1String(n));
            // The "1" in the mask keeps the slashes in the text. Both the parsing with
            // "dd/MM/yyyy" and the filter in ExecutaClick read that text as it stands and depend
            // on them.
            e->SetEditMask(QStringLiteral("!99/99/0000;1;_"));
            return e;
        };
        DataInicial = data("DataInicial");
        DataFinal = data("DataFinal");
        Executa = new QPushButton(QStringLiteral("Executa"), p);
        Executa->setObjectName(QStringLiteral("Executa"));
        Executa->setAutoDefault(false);
        // Enabled on leaving the final date, once the period has been accepted, and disabled again
        // on each entry to the page.
        Executa->setEnabled(false);
        connect(Executa, &QPushButton::clicked, this, [this] { ExecutaClick(); });
        OnExit(DataInicial, [this] {
            if (!core::ValidaData(DataInicial->Text())) {
                Aviso(QStringLiteral("Data Inválida"));
                DataInicial->setFocus();
            }
        });
        OnExit(DataFinal, [this] {
            if (!core::ValidaData(DataFinal->Text())) {
                Aviso(QStringLiteral("Data Inválida"));
                DataFinal->setFocus();
                return;
            }
            // Compared as dates because the texts start with the day: 01/02 sorts before 31/01 as
            // text although it comes later in the year.
            const QDate i = QDate::fromString(DataInicial->Text(), QStringLiteral("dd/MM/yyyy"));
            const QDate f = QDate::fromString(DataFinal->Text(), QStringLiteral("dd/MM/yyyy"));
            // Equal dates are accepted, which gives a period of a single day.
            if (f < i) {
                Aviso(QStringLiteral("Data Final deve ser Maior ou Igual a Data Inicial"));
                DataFinal->setFocus();
                return;
            }
            // The button has to be enabled before it can take the focus.
            Executa->setEnabled(true);
            Executa->setFocus();
        });
        setTabOrder(DataInicial, DataFinal);
        setTabOrder(DataFinal, Executa);
        // While "Executa" is disabled, Tab goes on to the sales rather than out of the screen.
        setTabOrder(Executa, GradeVendas);
        setTabOrder(GradeVendas, GradeItens);
        auto* topo = new QHBoxLayout;
        topo->addWidget(codigo);
        topo->addWidget(nome, 1);
        auto* periodo = new QHBoxLayout;
        auto* lPeriodo = new QLabel(QStringLiteral("&Período"), p);
        lPeriodo->setBuddy(DataInicial);
        periodo->addWidget(lPeriodo);
        periodo->addWidget(DataInicial);
        periodo->addWidget(new QLabel(QStringLiteral("a"), p));
        periodo->addWidget(DataFinal);
        periodo->addWidget(Executa);
        periodo->addStretch();
        auto* v = new QVBoxLayout(p);
        v->addLayout(topo);
        v->addWidget(GradeVendas, 1);
        v->addWidget(GradeItens, 1);
        v->addLayout(periodo);
    }

    // "Consulta"
    {
        QWidget* p = NovaPagina(QStringLiteral("Consulta"));
        Lista = new PesquisaNome(QStringLiteral("ACADCLIE"), this);
        auto* grupo = new QGroupBox(QStringLiteral("Consulta de Clientes por Segmento"), p);
        Localizar1 = new QLineEdit(grupo);
        Localizar1->setObjectName(QStringLiteral("Localizar1"));
        // Reacts to typing only. The setText below does not emit this signal again, so turning the
        // text into capitals cannot loop. Emptying the box brings the whole list back; other text
        // waits for Enter.
        connect(Localizar1, &QLineEdit::textEdited, this, [this](const QString& t) {
            if (t.toUpper() != t) Localizar1->setText(t.toUpper());
            if (Localizar1->text().isEmpty()) Lista->Todos(QStringLiteral("NOME"));
        });
        auto* lLocalizar = new QLabel(QStringLiteral("&Localizar:"), grupo);
        lLocalizar->setBuddy(Localizar1);
        GradeConsulta = new vcl::TwwDBGrid(grupo);
        GradeConsulta->setObjectName(QStringLiteral("GradeConsulta"));
        GradeConsulta->SetReadOnly(true);
        GradeConsulta->SetColumns({{QStringLiteral("NOME"), QStringLiteral("NOME"), 40},
                                   {QStringLiteral("ENDERECO"), QStringLiteral("ENDERECO"), 30},
                                   {QStringLiteral("CIDADE"), QStringLiteral("CIDADE"), 20}});
        GradeConsulta->SetDataSource(Lista->Fonte);
        // Enter runs the search for names containing the text. The arrow keys move through the
        // results while the focus stays in the box, so the user can go on typing. Zeroing the key
        // keeps the box from handling it as well.
        OnKeyDown(Localizar1, [this](int& key, Qt::KeyboardModifiers) {
            // Asked for at each key press instead of being kept, since the search object decides
            // which table is current.
            bde::Table* t = Lista->Atual();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                key = 0;
                Lista->Contendo(Localizar1->text(), QStringLiteral("NOME"));
            } else if (key == Qt::Key_Up || key == Qt::Key_Down) {
                if (t && t->Active()) key == Qt::Key_Up ? t->Prior() : t->Next();
                key = 0;
            }
        });
        auto* linha = new QHBoxLayout;
        linha->addWidget(lLocalizar);
        linha->addWidget(Localizar1, 1);
        auto* g = new QVBoxLayout(grupo);
        g->addLayout(linha);
        g->addWidget(GradeConsulta, 1);
        (new QVBoxLayout(p))->addWidget(grupo);
    }

    // Enter in the search of the access page opens the customer.
    OnKeyDown(wwIncrS1, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        key = 0;
        wwDBGrid1DblClick();
    });
}

TCad_Clientes::~TCad_Clientes() = default;

// The person masks come first, so a mask set here prevails where both touch the same field. The
// "1" in the INSCRICAO mask stores the slash with the digits, the ">" for UF_EMPR turns the
// letters into capitals, and the CEP_EMPR mask takes nine characters, the width given to that
// field in the list.
void TCad_Clientes::AjustaCampos(bde::Table& t) {
    MascarasDePessoa(t);
    t.FieldByName(QStringLiteral("INSCRICAO")).EditMask = QStringLiteral("999/999999999;1;_");
    t.FieldByName(QStringLiteral("CEP_EMPR")).EditMask = QStringLiteral("99999-999");
    t.FieldByName(QStringLiteral("UF_EMPR")).EditMask = QStringLiteral(">aa");
    t.FieldByName(QStringLiteral("DATA_NASC")).EditMask = QStringLiteral("99/99/9999");
}

// Needs core::T_Inicial to exist, although the constructor can do without it. The concepts are
// read anew at each showing, so changes to their table appear when the screen is next shown.
void TCad_Clientes::FormShow() {
    if (bde::Table* c = core::T_Inicial->Conceito) {
        if (!c->Active()) c->Open();
        // The list starts with a blank entry, so that a customer's concept can be cleared again.
        QStringList conceitos{QString()};
        for (c->First(); !c->Eof(); c->Next())
            conceitos << c->FieldByName(QStringLiteral("Conceito")).AsString();
        Conceitos->SetItems(conceitos);
    }
    // The order by name is set before the base shows the screen and once more at the end, so the
    // list starts by name whatever index the steps in between leave active.
    core::T_Inicial->wwtbl_clientes->SetIndexName(QStringLiteral("NOME"));
    TCadastro::FormShow();
    // Each AbreUso here has its FechaUso in FormClose. A further shared table needs both calls.
    core::AbreUso(core::T_Inicial->wwtbl_praca);
    core::AbreUso(core::T_Inicial->wwTbl_vendedor);
    core::AbreUso(core::T_Inicial->wwtbl_tipoativ);
    // Opened from master to detail: Itens follows Vendas, whose current record selects its items.
    wwtbl_ctasrec1->Open();
    wwtbl_ctasrec2->Open();
    Vendas->Open();
    Itens->Open();
    AbaInferior->setCurrentIndex(0);
    Paginas->setCurrentIndex(0);
    core::T_Inicial->wwtbl_clientes->SetIndexName(QStringLiteral("NOME"));
}

void TCad_Clientes::FormClose(vcl::TCloseAction& action) {
    // Read before the base's FormClose has a chance to set it. If closing was already under way,
    // the shared tables are not released again, which keeps the FechaUso calls in balance with the
    // AbreUso calls of FormShow.
    const bool aberta = !m_fechando;
    TCadastro::FormClose(action);
    if (!aberta || !core::T_Inicial) return;
    core::FechaUso(core::T_Inicial->wwtbl_praca);
    core::FechaUso(core::T_Inicial->wwTbl_vendedor);
    core::FechaUso(core::T_Inicial->wwtbl_tipoativ);
}

void TCad_Clientes::Bbtn_incluirClick() {
    if (bde::Table* t = Tabela()) t->Refresh();
    TCadastro::Bbtn_incluirClick();
}

// The tab bar and the page stack are separate widgets with no link between them, so both have to
// be set. The names are refreshed because the scroll handler skips them while another page is in
// front.
void TCad_Clientes::principal() {
    AbaInferior->setCurrentIndex(0);
    Paginas->setCurrentIndex(0);
    atualizaNomes();
}

// The argument is ignored: the clerk is brought to the first sub-page whatever its value.
void TCad_Clientes::AoIncluir(bool) {
    principal();
}

// The sub-page is reset before the base acts, so that the customer opens on the first sub-page and
// not on the one used last.
void TCad_Clientes::wwDBGrid1DblClick() {
    principal();
    TCadastro::wwDBGrid1DblClick();
}

// Fills the three name labels from the codes in the record, not from what is being typed. It
// changes no customer data, so it can be called on each scroll.
void TCad_Clientes::atualizaNomes() {
    bde::Table* t = Tabela();
    if (!t || !t->Active() || !core::T_Inicial) return;
    auto nome = [t](const char* campo, bde::Table* tabela, const char* resultado, QLabel* rotulo) {
        const QString codigo = t->IsEmpty() ? QString() : t->FieldByName(QLatin1String(campo)).AsString();
        // A blank code hides the label. Clearing the text before the look-up keeps the name of the
        // previous customer from staying beside a new code.
        rotulo->setVisible(!codigo.isEmpty());
        rotulo->clear();
        if (codigo.isEmpty() || !tabela) return;
        if (!tabela->Active()) tabela->Open();
        rotulo->setText(
            tabela->Lookup(QStringLiteral("CODIGO"), {codigo}, QLatin1String(resultado)).toString());
    };
    nome("PRACA", core::T_Inicial->wwtbl_praca, "NOME", NomePraca);
    nome("VENDEDOR", core::T_Inicial->wwTbl_vendedor, "NOME", NomeVendedor);
    nome("TIPO_ATIV", core::T_Inicial->wwtbl_tipoativ, "DESCRICAO", NomeAtividade);
}

// Checks one typed code against its look-up table and shows the name that goes with it. False
// means refused, with the focus already back in the field. True means that the caller may go on,
// and this includes the cases where no check was made: a missing table or edit box, or a screen
// that is closing.
bool TCad_Clientes::confereCadastro(const QString& campo, bde::Table* consulta, const QString& rotulo,
                                    bool opcional, QLabel* nome, const QString& campoNome, bool aoGravar) {
    bde::Table* t = Tabela();
    auto* e = Edit(campo);
    if (!t || !consulta || !e || m_fechando) return true;
    // Leaving for a button (cancel, record) is no leaving to another field: "&Grava" checks on its own.
    if (!aoGravar && qobject_cast<QAbstractButton*>(QApplication::focusWidget())) return true;
    if (!consulta->Active()) consulta->Open();
    bool ok = false;
    // A check that ends in an exception counts as a refusal: the message is shown, `ok` stays
    // false and the focus goes back to the field.
    try {
        ok = core::ValidaCadastro(*consulta, *t, 6, QStringLiteral("CODIGO"), rotulo, e->Text(), campo,
                                  opcional);
    } catch (const core::Exception& x) {
        vcl::MessageDlg(x.message(), vcl::mtError, vcl::mbOK);
    }
    if (!ok) {
        e->setFocus();
        return false;
    }
    // The code is read from the record and not from the edit box, while the name comes from the
    // current record of the look-up table. This relies on ValidaCadastro leaving that table on the
    // matching record.
    const QString codigo = t->FieldByName(campo).AsString();
    nome->setVisible(!codigo.isEmpty());
    if (!codigo.isEmpty()) nome->setText(consulta->FieldByName(campoNome).AsString());
    return true;
}

// Offers the firm's own town or state when the clerk enters a blank field. `campo` is the
// customer's field and `daFirma` the field of the firm's parameters.
void TCad_Clientes::padraoDaFirma(const QString& campo, const QString& daFirma) {
    bde::Table* t = Tabela();
    bde::Table* p = core::T_Inicial ? core::T_Inicial->wwtbl_parametros : nullptr;
    if (!t || !p || !t->Active() || t->IsEmpty()) return;
    if (t->State() == bde::DataSetState::Browse) t->Edit();
    // Text made up of spaces counts as blank; anything else is kept and not replaced by the firm's
    // value.
    if (!t->FieldByName(campo).AsString().trimmed().isEmpty()) return;
    if (!p->Active()) p->Open();
    if (p->IsEmpty()) return;
    t->FieldByName(campo).SetAsString(p->FieldByName(daFirma).AsString());
    // Offered, not imposed: what the clerk types takes its place, Enter keeps it.
    if (auto* e = qobject_cast<QLineEdit*>(Controle(campo)); e && e->hasFocus()) e->selectAll();
}

// Turns to a sub-page, for clicks on the tab bar and for the fields that lead on to the next page.
// The place is looked at after the page has turned, so a customer without one sees the message and
// is then taken back to PRACA.
void TCad_Clientes::AbaInferiorClick(int pagina) {
    // Qt reports -1 for a click on the tab bar outside the tabs. The test also protects the access
    // to m_primeiros below.
    if (pagina < 0 || pagina >= Paginas->count()) return;
    AbaInferior->setCurrentIndex(pagina);
    Paginas->setCurrentIndex(pagina);
    if (QWidget* w = m_primeiros[pagina]) w->setFocus();
    bde::Table* t = Tabela();
    // The other sub-pages wait for the customer's place.
    if (t && !t->IsEmpty() && t->FieldByName(QStringLiteral("PRACA")).AsString().trimmed().isEmpty()) {
        Aviso(QStringLiteral("É Necessário informar Praça"));
        AbaInferior->setCurrentIndex(0);
        Paginas->setCurrentIndex(0);
        Controle(QStringLiteral("PRACA"))->setFocus();
    }
}

// Puts a browsed customer into Edit first, so the button also works on a record nobody has
// changed. With an empty table in Browse nothing is being edited, and the method ends at the
// Editando test.
void TCad_Clientes::Bbtn_gravaClick() {
    bde::Table* t = Tabela();
    if (t->State() == bde::DataSetState::Browse && !t->IsEmpty()) t->Edit();
    // Noted before recording, since the state no longer tells a new customer from a changed one
    // once the record is posted. It selects the text of the log entry.
    const bool inclusao = t->State() == bde::DataSetState::Insert;
    if (!Editando()) return;
    // A code typed last and left for this button is padded and looked up as leaving it for a field does:
    // a seller kept as "4" would be no seller's customer.
    core::TT_Inicial& f = *core::T_Inicial;
    const struct {
        const char* campo;
        bde::Table* tabela;
        const char* rotulo;
        QLabel* nome;
        const char* campoNome;
    } codigos[] = {{"PRACA", f.wwtbl_praca, "PRAÇA", NomePraca, "NOME"},
                   {"VENDEDOR", f.wwTbl_vendedor, "VENDEDOR", NomeVendedor, "NOME"},
                   {"TIPO_ATIV", f.wwtbl_tipoativ, "TIPO DE ATIVIDADE", NomeAtividade, "DESCRICAO"}};
    // The last argument tells confereCadastro to check although the focus is now on a button, a
    // case it would otherwise let pass. The first refused code ends the recording, with the focus
    // in that field and the record still being edited.
    for (const auto& c : codigos)
        if (!confereCadastro(QLatin1String(c.campo), c.tabela, QString::fromUtf8(c.rotulo), true, c.nome,
                             QLatin1String(c.campoNome), true))
            return;
    // Set before the base records, so the mark is posted together with the rest of the record.
    t->FieldByName(QStringLiteral("ALTERADO")).SetAsString(QStringLiteral("Sim"));
    // Composed while this customer is certainly the current one. The log line is the code, a space
    // and the name.
    const QString detalhe = t->FieldByName(QStringLiteral("CODIGO")).AsString() + QLatin1Char(' ') +
                            t->FieldByName(QStringLiteral("NOME")).AsString();
    TCadastro::Bbtn_gravaClick();
    if (Editando()) return; // refused: nothing is logged
    // From here on the record has been accepted. The change is committed before the log is
    // written, so the log does not run ahead of the data.
    core::T_Inicial->TblCommit(t);
    core::T_Inicial->GeraLog(
        core::NomeUsuario,
        inclusao ? QStringLiteral("Inclusão Cliente") : QStringLiteral("Alteração Cliente"), detalhe);
    t->Refresh();
    Comp_alteracao();
}

// Asks for confirmation and then for the supervisor's password. A "no" to the question returns to
// the first page, whereas a refused password leaves the screen as it is.
void TCad_Clientes::Bbtn_excluiClick() {
    bde::Table* t = Tabela();
    if (vcl::MessageDlg(QStringLiteral("Confirma exclusão de Cliente ?"), vcl::mtWarning,
                        vcl::mbYes | vcl::mbNo) != vcl::mrYes) {
        VaiPara(0);
        Bbtn_incluir->setFocus();
        return;
    }
    if (!core::ConfirmaSupervisor(this, QStringLiteral("Senha para exclusão do Cliente:"))) return;
    try {
        // A customer not yet recorded is just dropped: there is nothing to delete and nothing is
        // logged.
        if (t->State() == bde::DataSetState::Insert) {
            t->Cancel();
        } else if (!t->IsEmpty()) {
            // Settles a pending change first, so that the deletion starts from a record in Browse.
            t->CheckBrowseMode();
            const QString detalhe = t->FieldByName(QStringLiteral("CODIGO")).AsString() + QLatin1Char(' ') +
                                    t->FieldByName(QStringLiteral("NOME")).AsString();
            // The log names the person on the current record of Administradores, not the signed-in
            // user as recording does. The name stays blank if that table is missing, closed or
            // empty. Like the customer's details, it is read before the deletion, after which
            // another customer is current.
            bde::Table* adm = core::T_Inicial->Administradores;
            const QString responsavel = adm && adm->Active() && !adm->IsEmpty()
                                            ? adm->FieldByName(QStringLiteral("NOME")).AsString()
                                            : QString();
            t->Delete();
            core::T_Inicial->GeraLog(responsavel, QStringLiteral("Exclusão Cliente"), detalhe);
        }
    } catch (const bde::EDatabaseError& e) {
        // When the database refuses the deletion, the user stays on the page with the message, and
        // the steps after a successful deletion are skipped.
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return;
    }
    VaiPara(0);
    Comp_alteracao();
    Bbtn_incluir->setFocus();
}

// Prepares the page just chosen. Pages 0 and 1 belong to the base class, and the higher numbers
// follow the order of the NovaPagina calls in the constructor.
void TCad_Clientes::AbaSuperiorClick() {
    const int pagina = AbaSuperior->ActivePageIndex();
    // The sub-page is reset before the base handles the page, so the customer's data come up on
    // the first sub-page with fresh names.
    if (pagina == 1 && !Tabela()->IsEmpty()) principal();
    if (pagina <= 1) {
        TCadastro::AbaSuperiorClick();
        return;
    }
    if (pagina == 2) {
        // The filter is set on the first visit and stays on. Changing the customer changes the
        // linked records, not the condition, so the flag spares setting it again.
        if (!m_filtroAberto) {
            wwtbl_ctasrec2->SetFilter(QStringLiteral("VL_SALDO <> 0"));
            wwtbl_ctasrec2->SetFiltered(true);
            m_filtroAberto = true;
        }
        // Added up at each visit, because another customer may have been chosen since the last
        // one. The filter has to be in place by now, or settled titles would count as open.
        totaliza();
    } else if (pagina == 3) {
        Vendas->Last();
        // The period has to pass the check on leaving the final date again before the button can
        // be used.
        Executa->setEnabled(false);
    } else if (pagina == 4) {
        Lista->Todos(QStringLiteral("NOME"));
    }
}

// Adds up the titles of both grids by VALOR. With 100 due yesterday and 50 due today, both open,
// and 30 already settled, the totals are 180 moved, 150 open and 100 overdue. It expects
// wwtbl_ctasrec2 to be filtered to open titles already, as it does not look at VL_SALDO itself.
void TCad_Clientes::totaliza() {
    bde::Table* t = Tabela();
    LabelCliente->setText(t->IsEmpty() ? QString() : t->FieldByName(QStringLiteral("NOME")).AsString());
    const QDate hoje = QDate::currentDate();
    double movimentado = 0, aberto = 0, atraso = 0;
    for (wwtbl_ctasrec1->First(); !wwtbl_ctasrec1->Eof(); wwtbl_ctasrec1->Next())
        movimentado += wwtbl_ctasrec1->FieldByName(QStringLiteral("VALOR")).AsFloat();
    for (wwtbl_ctasrec2->First(); !wwtbl_ctasrec2->Eof(); wwtbl_ctasrec2->Next()) {
        const double valor = wwtbl_ctasrec2->FieldByName(QStringLiteral("VALOR")).AsFloat();
        aberto += valor;
        // A title due today is not yet overdue: the due date has to lie before today.
        if (wwtbl_ctasrec2->FieldByName(QStringLiteral("VENCTO")).AsDate() < hoje) atraso += valor;
    }
    // The grids are bound to these same tables, and the loops leave both at the end, so they are
    // put back on the first title.
    wwtbl_ctasrec1->First();
    wwtbl_ctasrec2->First();
    TotalMovimentado->setText(totalClientes(movimentado));
    TotalAberto->setText(totalClientes(aberto));
    TotalAtraso->setText(totalClientes(atraso));
}

// Shows the sales of the chosen period, with both end dates included. The filter works together
// with the master link, so the current customer's sales are the ones that remain. The button is
// enabled by the exit check of the final date, so the texts have been tested as dates by then.
void TCad_Clientes::ExecutaClick() {
    const QString filtro =
        QStringLiteral("DT_EMISS >= '%1' AND DT_EMISS <= '%2'").arg(DataInicial->Text(), DataFinal->Text());
    Vendas->SetFilter(filtro);
    Vendas->SetFiltered(true);
    // The filter changes the set of records, so the position is put on the last sale again, as on
    // entering the page.
    Vendas->Last();
}

// After the base's own work, re-reads the look-up tables that are open. The try block surrounds
// the whole loop, so an error in one table also leaves the ones after it for the next tick.
void TCad_Clientes::Timer1Timer() {
    TCadastro::Timer1Timer();
    try {
        for (bde::Table* t :
             {core::T_Inicial->wwtbl_praca, core::T_Inicial->wwTbl_vendedor, core::T_Inicial->wwtbl_tipoativ})
            if (t && t->Active()) t->Refresh();
    } catch (const bde::EDatabaseError&) {
        // Tried again at the next tick.
    }
}

} // namespace masterdata
