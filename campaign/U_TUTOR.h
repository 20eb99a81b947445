#pragma once
// The tutorial: seven fixed pages on how the game differs from the paper battleship game.
#include "ui/Application.h"
#include "ui/StdCtrls.h"

class TFTUTOR : public ui::TForm {
public:
    TFTUTOR();

    ui::TLabel* Label1 = nullptr;
    ui::TPageControl* PC = nullptr;
    ui::TTabSheet* papir0 = nullptr;
    ui::TTabSheet* papir1 = nullptr;
    ui::TTabSheet* papir2 = nullptr;
    ui::TTabSheet* papir3 = nullptr;
    ui::TTabSheet* papir4 = nullptr;
    ui::TTabSheet* papir5 = nullptr;
    ui::TTabSheet* papir6 = nullptr;
    ui::TImage* Image0 = nullptr;
    ui::TImage* Image1 = nullptr;
    ui::TImage* Image2 = nullptr;
    ui::TImage* Image3 = nullptr;
    ui::TImage* Image4 = nullptr;
    ui::TImage* Image5 = nullptr;
    ui::TImage* Image6 = nullptr;
    ui::TButton* btBACK = nullptr;
    ui::TButton* btNEXT = nullptr;
    ui::TButton* btCLOSE = nullptr;

    void FormActivate(ui::TObject* Sender);
    void FormPaint(ui::TObject* Sender);
    void PCChange(ui::TObject* Sender);
    void btNEXTClick(ui::TObject* Sender);
    void btBACKClick(ui::TObject* Sender);
    void btCLOSEClick(ui::TObject* Sender);

    // The button-set picture of the active page, into that page's image.
    void LoadTutorialPagePicture();

protected:
    void DeclareMembers(ui::FormBinder& b) override;

private:
    // Loads the active page's file of the given set (one name per page) into its image.
    void LoadActivePagePicture(const char* const files[]);
    ui::TImage* PageImage(int page) const;
    // The activation's set-up runs once per showing: the error box of a missing picture
    // activates the form again when it closes.
    bool setUp_ = false;
};

extern TFTUTOR* FTUTOR;
