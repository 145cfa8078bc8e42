#include "app/options.h"
#include "app/ui/framework/win_app.h"
#include "res/resources.h"

int main(int argc, char** argv) {
    if (const int status = quolt::AnswerOptions(argc, argv, stdout, stderr); status >= 0) return status;
    afx::AfxSetResources(&kResources);
    return afx::AfxWinMain(argc, argv);
}
