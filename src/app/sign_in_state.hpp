#pragma once
// The sign-in: the title screen's fields and choices, the account's
// character list with the call that fetches it, and the character's login
// attempt. Lives inside the application object.

#include "app/connection.hpp"
#include "app/title_choices.hpp"
#include "net/account_call.hpp"
#include "platform/http_client.hpp"
#include "widgets/list_box.hpp"
#include "widgets/text_field.hpp"

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

struct KivaSignInState {
    // Title screen
    KivaTextField accountField = initTextField();
    KivaTextField passwordField = initTextField();
    int focusedField = 0;  // 0 account, 1 password
    bool showPassword = false;
    std::string accountName;
    std::string password;
    std::string errorText;
    std::string profileNotice;
    // The two drop-down lists with their choices, and the layout-reset
    // confirmation (shared with the game screen).
    KivaListBox profileList;
    KivaListBox scaleList;
    KivaTitleChoiceList profileChoices;
    KivaTitleChoiceList scaleChoices;
    bool layoutResetConfirmOpen = false;

    // Character list and jobs
    std::vector<KivaAccountCharacter> characters;
    int selectedRow = 0;
    KivaAccountCharacter selectedCharacter;
    std::string characterName;
    std::future<KivaHttpFetchResult> accountJob;
    // Shuts the running account call's socket down when the program leaves.
    std::shared_ptr<HttpCancel> accountCancel;
    // Port and time limit of the account call (the host is a setting).
    int accountServicePort = kAccountServicePort;
    int accountCallTimeoutMs = kAccountCallTimeoutMs;
    std::shared_ptr<KivaLoginAttempt> loginAttempt;
    std::thread loginThread;
};
