// Mouse and touch as one finger, Escape and the browser's back as the back key.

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

    const back = () => {
        game.key(BACK, 1);
        game.key(BACK, 0);
    };
    addEventListener('keydown', (e) => {
        onGesture();
        if (e.key === 'Escape' && !e.repeat) {
            e.preventDefault();
            back();
        }
    });
    // The page's own history entry takes the back gesture; it is put back each time.
    history.pushState({concentric: true}, '');
    addEventListener('popstate', () => {
        back();
        history.pushState({concentric: true}, '');
    });
}
