// Mouse and touch as one finger, Escape and the browser's back as the back key, and the keys of
// keyboard play.

const DOWN = 0, MOVE = 1, UP = 2, CANCEL = 3;
const BACK = 27;

export function bindInput(canvas, game, onGesture) {
    let finger = null;
    let last = [0, 0];

    const send = (kind, e) => {
        const r = canvas.getBoundingClientRect();
        last = [
            (e.clientX - r.left) * (canvas.width / (r.width || 1)),
            (e.clientY - r.top) * (canvas.height / (r.height || 1)),
        ];
        game.pointer(kind, 0, last[0], last[1]);
    };
    // A cancelled gesture may carry no position: it ends where the finger was last seen.
    const cancel = () => {
        finger = null;
        game.pointer(CANCEL, 0, last[0], last[1]);
    };

    canvas.addEventListener('pointerdown', (e) => {
        e.preventDefault();
        onGesture();
        if (finger !== null) return;
        finger = e.pointerId;
        try {
            canvas.setPointerCapture(e.pointerId);
        } catch {
            // the pointer is already gone
        }
        send(DOWN, e);
    });
    canvas.addEventListener('pointermove', (e) => {
        if (e.pointerId === finger) send(MOVE, e);
    });
    canvas.addEventListener('pointerup', (e) => {
        if (e.pointerId !== finger) return;
        finger = null;
        send(UP, e);
    });
    for (const type of ['pointercancel', 'lostpointercapture']) {
        canvas.addEventListener(type, (e) => {
            if (e.pointerId === finger) cancel();
        });
    }
    for (const type of ['contextmenu', 'selectstart', 'dragstart']) {
        canvas.addEventListener(type, (e) => e.preventDefault());
    }

    // Keyboard play, numbered as the game numbers its keys; the arrows and Tab repeat when held.
    const PLAY_KEYS = {
        Tab: 9, Enter: 13, ' ': 32, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40,
        1: 49, 2: 50, 3: 51, r: 82, R: 82, u: 85, U: 85,
    };
    const REPEATING = new Set([9, 37, 38, 39, 40]);
    const back = () => {
        game.key(BACK, 1);
        game.key(BACK, 0);
    };
    addEventListener('keydown', (e) => {
        onGesture();
        if (e.key === 'Escape' && !e.repeat) {
            e.preventDefault();
            back();
            return;
        }
        const code = PLAY_KEYS[e.key];
        if (code === undefined || e.ctrlKey || e.metaKey || e.altKey) return;
        // The page would scroll, or move its own focus away from the game.
        e.preventDefault();
        if (!e.repeat || REPEATING.has(code)) game.key(code, 1);
    });
    addEventListener('keyup', (e) => {
        const code = PLAY_KEYS[e.key];
        if (code !== undefined) game.key(code, 0);
    });
    // The page's own history entry takes the back gesture; it is put back each time.
    history.pushState({concentric: true}, '');
    addEventListener('popstate', () => {
        back();
        history.pushState({concentric: true}, '');
    });
}
